#include "platform/sdl/wayland/native_window.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include <cstdio>

#include "platform/display/placement/window_placement.h"
#include "platform/sdl/wayland/connection.h"
#include "platform/sdl/wayland/device_size.h"
#include "platform/sdl/wayland/globals.h"
#include "platform/sdl/wayland/picture_surface.h"
#include "xdg-shell-client-protocol.h"

namespace platform::sdl {

namespace {

class WaylandNativeWindow final : public NativeWindow {
 public:
  WaylandNativeWindow(SDL_Window* window, wl_display* display)
      : window_(window), display_(display), queue_(wl_display_create_queue(display)) {}
  // The globals and the queue are left to the connection's end
  // (globals.h); SDL may already have closed it.
  ~WaylandNativeWindow() override {
    WatchWaylandConnection(nullptr, {});
    KeepWithTheConnection(queue_);
  }

  // Why the picture cannot be shown; null when it can.
  const char* Start(wl_surface* parent, const std::string& named) {
    WatchWaylandConnection(display_, named);
    if (queue_ == nullptr || !globals_.Start(display_, queue_)) return "no answer";
    if (globals_.compositor == nullptr) return "it offers no wl_compositor";
    if (globals_.subcompositor == nullptr) return "it offers no wl_subcompositor";
    if (globals_.shm == nullptr) return "it offers no wl_shm";
    globals_.on_output_change = [this] { picture_.OutputChanged(); };
    if (!picture_.Start(globals_, display_, queue_, parent, window_, [this] { Repaint(); })) {
      return "no memory shared with it";
    }
    return nullptr;
  }

  // The picture has no other way to the screen here (SDL's window surface
  // needs a renderer on Wayland): StopBands() leaves it so, and the next
  // picture tries again.
  Bands* bands() override { return &picture_; }
  void Stop() override {
    picture_.Destroy();
    wl_display_flush(display_);
    // SDL closes the connection as it quits, which frees the display: it
    // may not be asked for its error after that.
    WatchWaylandConnection(nullptr, {});
  }
  // The events of our own queue (the outputs, the scale, the buffers'
  // release) are taken whenever SDL's are.
  void ReleaseHeld() override { wl_display_dispatch_queue_pending(display_, queue_); }
  void Wait() override { WaitForWaylandEvents(display_, queue_); }
  // SDL's usable area and window size are logical pixels; the scale is the
  // output's as far as known before the window shows (its own preferred
  // scale comes once it is on an output, and then refits the picture).
  void PlaceInDevicePixels(const PixelRect& usable, const FrameSize& frame, int scale) override {
    const ScaleRatio ratio = RatioOf(picture_.CurrentScale());
    if (ratio.numerator == ratio.denominator) return;
    const auto device = [&ratio](int logical) { return ToDevice(logical, ratio); };
    const PixelRect placed = PlaceWindow(
        {0, 0, device(usable.w), device(usable.h)},
        {device(frame.left), device(frame.top), device(frame.right), device(frame.bottom)}, scale);
    SDL_SetWindowSize(window_, ToLogicalCovering(placed.w, ratio),
                      ToLogicalCovering(placed.h, ratio));
  }

 private:
  // The scale changed without the window's size: the window shows the
  // picture anew as for an exposure.
  void Repaint() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    event.window.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&event);
  }

  SDL_Window* window_;
  wl_display* display_;
  wl_event_queue* queue_;
  WaylandGlobals globals_;
  PictureSurface picture_;
};

}  // namespace

std::unique_ptr<NativeWindow> AttachWaylandWindow(SDL_Window* window, const std::string& named) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND ||
      info.info.wl.display == nullptr || info.info.wl.surface == nullptr) {
    std::fprintf(stderr, "satranc: the display %s cannot show the window: SDL gives no surface\n",
                 named.c_str());
    return nullptr;
  }
  // SDL names the window after the desktop entry only where it is told
  // to before its start (SDL_VIDEO_WAYLAND_WMCLASS); the toplevel says it
  // anyway.
  if (info.info.wl.xdg_toplevel != nullptr) {
    xdg_toplevel_set_app_id(info.info.wl.xdg_toplevel, kWaylandAppId);
  }
  auto native = std::make_unique<WaylandNativeWindow>(window, info.info.wl.display);
  if (const char* why = native->Start(info.info.wl.surface, named)) {
    std::fprintf(stderr, "satranc: the display %s cannot show the window: %s\n", named.c_str(),
                 why);
    return nullptr;
  }
  return native;
}

bool WaylandDisplayLost() { return WaylandConnectionLost(); }

}  // namespace platform::sdl
