// Showing the picture on Wayland without GL: a surface of the window's own,
// placed over SDL's surface as a subsurface, shows buffers of shared memory
// in device pixels.
//
// SDL's surface stays SDL's: the SDL under the program may keep a viewport
// and a fractional-scale object of its own on it, and a second of either on
// one surface is a protocol error. It gets a black buffer of the window's
// logical size once the first picture is on its way, so that the compositor
// maps the window at its size; the picture's surface covers it. (SDL's own
// scale on it is 1, as the window does not ask SDL for high DPI, and SDL 3's
// viewport there maps the whole buffer onto the window.)
//
// The picture's surface is sized in device pixels (device_size.h): from the
// scale the compositor prefers for it, or its output's mode over its logical
// size, through the viewporter; at whole scales through the buffer scale.
// Two buffers take turns, each written again once the compositor has
// released it; a buffer gets the rows that changed since it was last shown,
// the compositor is told only of the rows that changed since the last
// picture.
#pragma once

#include <SDL.h>
#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "fractional-scale-v1-client-protocol.h"
#include "platform/display/scaling/frame_scaler.h"
#include "platform/display/picture/picture.h"
#include "platform/sdl/wayland/device_size.h"
#include "platform/sdl/wayland/globals.h"
#include "platform/sdl/wayland/shm_buffer.h"
#include "platform/sdl/window_system.h"
#include "viewporter-client-protocol.h"

namespace platform::sdl {

class PictureSurface final : public Bands {
 public:
  PictureSurface() = default;
  PictureSurface(const PictureSurface&) = delete;
  PictureSurface& operator=(const PictureSurface&) = delete;
  ~PictureSurface() { Destroy(); }

  // Puts the picture's surface over `parent`, SDL's surface of `window`.
  // `scale_changed` is called when the scale the picture is drawn at may
  // have changed. False when no memory can be shared with the compositor.
  bool Start(const WaylandGlobals& globals, wl_display* display, wl_event_queue* queue,
             wl_surface* parent, SDL_Window* window, std::function<void()> scale_changed);
  void Destroy();

  // What the compositor has said of the scale so far.
  SurfaceScale CurrentScale() const { return Scale(); }
  // An output told a change of its own.
  void OutputChanged() { NoteScale(); }

  const std::array<std::uint32_t, 16>& palette() const override { return palette_; }
  bool TargetSize(int& width, int& height) override;
  void FillAround(int width, int height, const PixelRect& area) override;
  bool ShowRows(FrameScaler& scaler, const Picture& picture, int top, int bottom) override;

 private:
  ShmBuffer* FreeBuffer(int width, int height);
  void FillBlackAround(const ShmBuffer& buffer, const PixelRect& area) const;
  SurfaceScale Scale() const;
  void NoteScale();

  static const wl_surface_listener surface_listener_;
  static const wp_fractional_scale_v1_listener fractional_listener_;

  const WaylandGlobals* globals_ = nullptr;
  wl_display* display_ = nullptr;
  wl_event_queue* queue_ = nullptr;
  SDL_Window* window_ = nullptr;
  std::function<void()> scale_changed_;

  wl_surface* parent_ = nullptr;
  // SDL's surface's buffer: black, the window's logical size, never
  // written (its memory stays the system's zero pages on this side).
  std::unique_ptr<ShmBuffer> parent_fill_;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* fractional_ = nullptr;

  int preferred_120_ = 0;
  std::vector<const wl_output*> entered_;  // outputs the surface is on, latest last
  SurfaceScale scale_;                     // what the last picture was drawn for
  SurfaceFit fit_;
  int logical_width_ = 0;
  int logical_height_ = 0;
  int shown_logical_width_ = -1;  // the window size the surface was last given
  int shown_logical_height_ = -1;

  std::array<std::uint32_t, 16> palette_{};
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
  bool fill_ = false;  // the next picture is a whole one, black around the area
};

}  // namespace platform::sdl
