// The window system on Linux and the other POSIX desktops: under SDL's X11
// driver X11 itself, reached through SDL's window information and the libX11
// that SDL has loaded (sdl/x11/); under SDL's Wayland driver the window's own
// Wayland side (sdl/wayland/). What both need from the process's
// surroundings before SDL's video starts is in this folder.
#include "platform/sdl/window_system.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/sdl/unix/compose_setup.h"
#include "platform/sdl/unix/driver_choice.h"
#include "platform/sdl/unix/session_bus.h"
#include "platform/sdl/wayland/egl_stand_in_setup.h"
#include "platform/sdl/wayland/native_window.h"
#include "platform/sdl/x11/guard.h"
#include "platform/sdl/x11/native_window.h"

namespace platform::sdl {

namespace {

class UnixWindowSystem final : public WindowSystem {
 public:
  bool ChooseVideoDrivers(std::string& drivers, std::string& named) override {
    const auto choice = sdl::ChooseVideoDrivers(ProcessSurroundings());
    if (!choice) {
      std::fputs("satranc: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                 stderr);
      return false;
    }
    drivers = choice->drivers;
    named = choice->named;
    wayland_named_ = choice->wayland.empty() ? "wayland-0" : choice->wayland;
    return true;
  }

  void PrepareForVideo() override {
    UseOwnComposeTable();
    KeepOffAbsentSessionBus();
    // SDL 2 takes the Wayland app_id from here as its video starts; the
    // window sets it on the toplevel too (wayland/native_window.cpp).
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWaylandAppId, 0);
    // SDL 2.32 takes that name for the X11 class too, where the desktop
    // entry's StartupWMClass says "satranc": the class is said for X11 itself.
    setenv("SDL_VIDEO_X11_WMCLASS", "satranc", 0);
    // The window's sizes in logical pixels, as SDL 2 gives them on Wayland:
    // the picture surface makes its own device pixels of them
    // (wayland/device_size.h). SDL 3 under SDL 2's compatibility layer would
    // otherwise give sizes in pixels of the display's scale, and the picture
    // came out that scale too large, off the window's centre.
    setenv("SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY", "0", 1);
    // SDL 2's Wayland driver makes an EGL surface for every window.
    UseEglStandIn();
  }

  void Start(const char* driver) override {
    on_wayland_ = std::strcmp(driver, "wayland") == 0;
    if (std::strcmp(driver, "x11") == 0) InstallLostConnectionGuard();
  }

  void Stop() override {
    SettleX11Errors();
    RemoveLostConnectionGuard();
  }

  bool GiveUpStandIns() override { return GiveUpEglStandIn(); }

  // A window manager's frame is known only once it has framed the window,
  // and where it puts the frame is its own choice: room for the borders and
  // title bar of common ones (8x48 in all), split evenly, so that the
  // contents are centred in the usable area, as SDL would centre them on the
  // whole screen.
  FrameSize DesktopFrame(const SDL_Rect& /*usable*/) const override { return {4, 24, 4, 24}; }

  std::unique_ptr<NativeWindow> Attach(SDL_Window* window) override {
    if (on_wayland_) return AttachWaylandWindow(window, wayland_named_);
    return AttachX11Window(window);
  }

  bool ConnectionLost() const override { return X11ConnectionLost() || WaylandDisplayLost(); }

 private:
  // The Wayland display the environment names, for messages.
  std::string wayland_named_;
  bool on_wayland_ = false;  // SDL's video runs on its Wayland driver
};

}  // namespace

WindowSystem& TheWindowSystem() {
  static UnixWindowSystem system;
  return system;
}

}  // namespace platform::sdl
