// The program's window: an SDL2 window that shows the picture and delivers
// the keyboard.
//
// The picture is drawn in software (no renderer, so no GL stack is loaded)
// at the largest sharp scale the window allows: on X11 sent band by band
// through a small shared buffer, on Wayland from buffers of shared memory on
// a surface of the window's own, in device pixels. F11 and Alt+Enter toggle
// full screen. Closing the window, SIGINT and SIGTERM arrive as a quit key.
// When the X server or the Wayland compositor goes away the window reports
// the loss instead of the process being ended by Xlib or told it was closed.
#pragma once

#include <SDL.h>

#include <deque>
#include <memory>

#include "platform/display/seam/display.h"
#include "platform/display/scaling/frame_scaler.h"
#include "platform/display/picture/picture.h"
#include "platform/display/seam/make_display.h"
#include "platform/sdl/window_system.h"

namespace platform {

class SdlDisplay final : public Display {
 public:
  explicit SdlDisplay(const DisplayOptions& options = {}) : options_(options) {}
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;
  ~SdlDisplay() override { Close(); }

  bool Detect() override;
  bool Open() override;
  void Close() override;
  void Show() override;
  bool ReadInput(std::deque<Key>& keys, bool wait) override;

 private:
  bool StartVideo();
  bool CreateWindow();
  void TakeEvents(std::deque<Key>& keys);
  void Handle(const SDL_Event& event, std::deque<Key>& keys);
  void Present(bool whole);
  void PresentBands(sdl::Bands& bands, bool whole);
  void PresentSurface(bool whole);
  void ToggleFullscreen();
  void SetMinimumSize();

  DisplayOptions options_;
  sdl::WindowSystem& system_ = sdl::TheWindowSystem();
  bool video_ = false;  // SDL's video subsystem is up with a real display
  SDL_Window* window_ = nullptr;
  // The window's side in the window system; with it, on X11, the bands
  // the picture is sent in.
  std::unique_ptr<sdl::NativeWindow> native_;
  bool repaint_ = false;           // the window's contents were lost or resized
  bool minimum_size_set_ = false;  // set after the first picture
  FrameScaler scaler_;
  // Without bands, SDL's window surface; a 32-bit copy of it when it is
  // not 32-bit.
  SDL_Surface* shadow_ = nullptr;
  // The window surface last drawn into, to notice a new one.
  SDL_Surface* surface_ = nullptr;
  // The size in pixels last drawn at, to notice a new one.
  int shown_width_ = 0;
  int shown_height_ = 0;
  std::unique_ptr<Picture> shown_ = std::make_unique<Picture>();  // what the window shows
};

}  // namespace platform
