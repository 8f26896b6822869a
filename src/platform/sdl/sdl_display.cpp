#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/display/placement/window_placement.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_system.h"

namespace platform {

namespace {

bool IsRealDriver(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0 ||
          std::strcmp(driver, "windows") == 0);
}

std::array<std::uint32_t, 16> MapPalette(const SDL_PixelFormat* format) {
  std::array<std::uint32_t, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = SDL_MapRGB(format, kPalette[i].r, kPalette[i].g, kPalette[i].b);
  }
  return colours;
}

// Whether SDL's video failed to start because no driver reached a display
// (SDL says "x11 not available", or "No available video device"), rather
// than on a display that it reached but cannot use (a screen of 8 bits a
// pixel, where newer SDL refuses palettized modes), whose reason is told.
bool ReachedNoDisplay(const char* why) {
  return why == nullptr || *why == '\0' || std::strstr(why, "not available") != nullptr ||
         std::strstr(why, "No available video device") != nullptr;
}

// Closing the window, a signal or the window's loss; one is enough.
void PushQuit(std::deque<Key>& keys) {
  if (keys.empty() || keys.back() != Key::Quit()) keys.push_back(Key::Quit());
}

}  // namespace

bool SdlDisplay::Detect() { return window_ != nullptr || StartVideo(); }

// Only a real window system counts: without one SDL could fall back to a
// console framebuffer or an invisible driver, and the program would run
// with nobody seeing it. The drivers are chosen by what the environment
// offers, so that a missing one is not even tried (and prints nothing).
bool SdlDisplay::StartVideo() {
  if (video_) return true;
  if (system_.ConnectionLost()) return false;
  std::string drivers;
  std::string named;  // the displays the environment names, for a message
  if (!system_.ChooseVideoDrivers(drivers, named)) return false;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  // The picture is drawn in software into the window's own surface; on X11
  // no renderer and so no GL library is ever loaded.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // A board game waits for minutes on end: the screen saver may come, and
  // the desktop's compositor need not be bypassed as for a fast game.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // SDL would take a DirectColor visual where the server has one and fill
  // its colour map with ramps of its own, which on a 16-bit screen show
  // black as a dark purple; a TrueColor visual shows each pixel as it is.
  // SDL reads this from the environment, not as a hint.
  SDL_setenv("SDL_VIDEO_X11_NODIRECTCOLOR", "1", 1);
  SDL_SetMainReady();  // main() is the program's own, not SDL's
  system_.PrepareForVideo();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* why = SDL_GetError();
    if (ReachedNoDisplay(why)) {
      std::fprintf(stderr, "satranc: cannot open the display %s\n", named.c_str());
    } else {
      std::fprintf(stderr, "satranc: the display %s cannot be used: %s\n", named.c_str(), why);
    }
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!IsRealDriver(driver)) {
    std::fprintf(stderr, "satranc: SDL's video driver \"%s\" shows no window\n",
                 driver != nullptr ? driver : "");
    SDL_Quit();
    return false;
  }
  system_.Start(driver);
  video_ = true;
  return true;
}

bool SdlDisplay::Open() {
  if (window_ != nullptr) return true;
  if (!StartVideo()) return false;
  bool created = false;
  system_.Guarded([&] { created = CreateWindow(); });
  return created;
}

// The window opens at the largest whole-number scale that fits the
// desktop's usable area (the screen less the task bar and panels)
// together with its frame, or at the scale asked for when that fits,
// centred in that area (window_placement.h). Where even 1x does not fit,
// it opens as large as fits, 4:3, and the picture is shrunk into it: all
// of it stays on the screen, the input boxes too.
bool SdlDisplay::CreateWindow() {
  PixelRect placed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight};
  SDL_Rect usable;
  const bool have_usable = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (have_usable) {
    placed = PlaceWindow({usable.x, usable.y, usable.w, usable.h}, system_.DesktopFrame(usable),
                         options_.scale);
  }
  // On Wayland the window's own side draws in device pixels itself
  // (window_system.h); SDL's high-DPI handling there would scale SDL's
  // surface, which shows no picture.
  const char* const driver = SDL_GetCurrentVideoDriver();
  const bool wayland = driver != nullptr && std::strcmp(driver, "wayland") == 0;
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (wayland ? 0 : SDL_WINDOW_ALLOW_HIGHDPI);
  window_ = SDL_CreateWindow("Satran\xC3\xA7",  // "Satranç" in UTF-8
                             placed.x, placed.y, placed.w, placed.h, flags);
  if (window_ == nullptr && system_.GiveUpStandIns()) {
    window_ = SDL_CreateWindow("Satran\xC3\xA7", placed.x, placed.y, placed.w, placed.h, flags);
  }
  if (window_ == nullptr) {
    std::fprintf(stderr, "satranc: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  native_ = system_.Attach(window_);
  if (native_ == nullptr) {  // the display cannot show the picture
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  if (have_usable) {
    native_->PlaceInDevicePixels({usable.x, usable.y, usable.w, usable.h},
                                 system_.DesktopFrame(usable), options_.scale);
  }
  SDL_StartTextInput();
  if (options_.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  repaint_ = true;
  return true;
}

// After a lost connection nothing of SDL or Xlib may run again, and a
// window that another client destroyed cannot be destroyed by SDL (it would
// wait for ever for the window to be unmapped). Either way the window is
// simply forgotten; the process ends soon after.
void SdlDisplay::Close() {
  if (!video_) return;
  // What the X server keeps for the bands goes also when the window does
  // not.
  if (!system_.ConnectionLost() && native_ != nullptr) system_.Guarded([&] { native_->Stop(); });
  if (!system_.ConnectionLost() && (native_ == nullptr || !native_->Destroyed())) {
    system_.Guarded([&] {
      if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
      if (window_ != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
      }
      system_.Stop();
      SDL_Quit();
    });
  }
  native_.reset();
  minimum_size_set_ = false;
  shadow_ = nullptr;
  window_ = nullptr;
  surface_ = nullptr;
  video_ = false;
}

void SdlDisplay::Show() {
  if (window_ == nullptr) return;
  const bool whole = repaint_;
  repaint_ = false;
  system_.Guarded([&] {
    Present(whole);
    SetMinimumSize();
  });
}

// The smallest size is only a hint to the window manager, and on X11
// setting it waits for the server: it is set once the first picture is on
// its way.
void SdlDisplay::SetMinimumSize() {
  if (minimum_size_set_) return;
  minimum_size_set_ = true;
  SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
}

bool SdlDisplay::ReadInput(std::deque<Key>& keys, bool wait) {
  if (window_ == nullptr) return !system_.ConnectionLost();
  const std::size_t before = keys.size();
  return system_.Guarded([&] {
    for (;;) {
      TakeEvents(keys);
      if (!wait || keys.size() > before || system_.ConnectionLost()) return;
      // The program draws only between its waits, so while it waits the
      // picture is whole and can be shown again at any time.
      if (repaint_) {
        repaint_ = false;
        Present(true);
        SetMinimumSize();
        continue;  // showing talks to the display; look for events again first
      }
      native_->Wait();
    }
  });
}

// What the window system held back goes to SDL before each pass; on X11
// the keys come so a batch at a time (x11/key_backlog.h), each pass
// handing SDL the next batch, which its next pump takes.
void SdlDisplay::TakeEvents(std::deque<Key>& keys) {
  SDL_Event event;
  do {
    native_->ReleaseHeld();
    while (SDL_PollEvent(&event) != 0) Handle(event, keys);
  } while (native_->HoldsKeys());
  // A window destroyed by another client is a closed window.
  if (native_->Destroyed()) PushQuit(keys);
}

void SdlDisplay::Handle(const SDL_Event& event, std::deque<Key>& keys) {
  switch (event.type) {
    case SDL_QUIT:
      // SDL reports a failed Wayland connection as a quit; it is a lost
      // display, as on X11.
      if (!system_.ConnectionLost()) PushQuit(keys);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: PushQuit(keys); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: repaint_ = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      if (sdl::IsFullscreenToggle(event.key.keysym)) {
        if (event.key.repeat == 0) ToggleFullscreen();
      } else if (const auto key = sdl::KeyForKeyDown(event.key.keysym)) {
        keys.push_back(*key);
      }
      break;
    case SDL_TEXTINPUT: sdl::AppendTextKeys(event.text.text, keys); break;
    default: break;
  }
}

void SdlDisplay::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  repaint_ = true;
}

// Shows the picture: whole when the window was resized or its contents
// lost, otherwise only the band of rows that changed since the last time.
void SdlDisplay::Present(bool whole) {
  if (sdl::Bands* const bands = native_->bands()) {
    PresentBands(*bands, whole);
  } else {
    PresentSurface(whole);
  }
}

void SdlDisplay::PresentBands(sdl::Bands& bands, bool whole) {
  int width = 0;
  int height = 0;
  if (!bands.TargetSize(width, height)) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window_, &width, &height);
#else
    SDL_GetWindowSize(window_, &width, &height);
#endif
  }
  if (width != shown_width_ || height != shown_height_) {
    whole = true;
    shown_width_ = width;
    shown_height_ = height;
  }
  scaler_.Configure(width, height, bands.palette());
  const Picture& picture = Screen();
  const auto [first, end] = whole ? std::pair{0, kScreenHeight} : ChangedRows(picture, *shown_);
  if (first == end) return;
  if (whole) bands.FillAround(width, height, scaler_.area());
  const auto [top, bottom] = scaler_.AreaRows(first, end);
  if (!bands.ShowRows(scaler_, picture, top, bottom)) {
    // No buffer for the bands: from now on SDL's window surface, which
    // shows everything anew.
    native_->StopBands();
    PresentSurface(true);
    return;
  }
  std::copy(picture.begin() + first * kScreenWidth, picture.begin() + end * kScreenWidth,
            shown_->begin() + first * kScreenWidth);
}

// The picture converted into SDL's window surface and shown from there.
void SdlDisplay::PresentSurface(bool whole) {
  SDL_Surface* const surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  SDL_Surface* target = surface;
  if (surface->format->BytesPerPixel != 4) {
    if (shadow_ == nullptr || shadow_->w != surface->w || shadow_->h != surface->h) {
      if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
      shadow_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
      if (shadow_ == nullptr) return;
    }
    target = shadow_;
  }
  if (surface != surface_ || surface->w != shown_width_ || surface->h != shown_height_) {
    whole = true;
    surface_ = surface;
    shown_width_ = surface->w;
    shown_height_ = surface->h;
  }
  scaler_.Configure(target->w, target->h, MapPalette(target->format));

  const Picture& picture = Screen();
  auto [first, end] = whole ? std::pair{0, kScreenHeight} : ChangedRows(picture, *shown_);
  if (first == end) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  auto* const pixels = static_cast<std::uint32_t*>(target->pixels);
  const auto pitch = static_cast<std::size_t>(target->pitch);
  PixelRect done{0, 0, target->w, target->h};
  if (whole) {
    scaler_.ConvertAll(picture, pixels, pitch);
  } else {
    done = scaler_.ConvertRows(picture, first, end, pixels, pitch);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  std::copy(picture.begin() + first * kScreenWidth, picture.begin() + end * kScreenWidth,
            shown_->begin() + first * kScreenWidth);
  if (done.w <= 0 || done.h <= 0) return;
  SDL_Rect rect{done.x, done.y, done.w, done.h};
  if (target != surface) SDL_BlitSurface(target, &rect, surface, &rect);
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

std::unique_ptr<Display> MakeDisplay(const DisplayOptions& options) {
  return std::make_unique<SdlDisplay>(options);
}

}  // namespace platform
