// Showing the picture in an X11 window band by band, from one small buffer.
//
// SDL's window surface is an image the size of the whole window (at 2x on a
// 1920x1080 screen 4.7 MiB of shared memory, all of it resident in this
// process) although the picture changes a few rows at a time. Instead the
// converted rows go out a band of a few dozen rows at a time through a
// buffer of three such bands: with MIT-SHM (XShmPutImage) the X server reads
// bands while the next is converted into another, and a band is
// written again only once the server has said it has read it; on a remote
// display, where the server cannot see this process's memory, with plain
// XPutImage, which copies the band into the connection. The black around
// the picture is filled as rectangles, not pixels.
//
// Xlib and its MIT-SHM extension are reached through the libX11 and libXext
// that SDL has loaded (x11/functions.h), so nothing is linked against them. Every call here
// talks to the X server and belongs inside WindowSystem::Guarded().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/scaling/frame_scaler.h"
#include "platform/display/picture/picture.h"
#include "platform/sdl/window_system.h"
#include "platform/sdl/x11/window.h"

namespace platform::sdl {

class X11Bands final : public Bands {
 public:
  X11Bands() = default;
  X11Bands(const X11Bands&) = delete;
  X11Bands& operator=(const X11Bands&) = delete;
  ~X11Bands() { Forget(); }

  // Prepares drawing into the window. False when it cannot be drawn this
  // way: not X11, Xlib's functions not found, or a window whose pixels are
  // not 32 bits.
  bool Start(const X11Handles& x11);
  // Gives back what the X server holds for us (while it is still there).
  void Stop();
  // Lets go of everything without talking to the X server, which is gone
  // or has already dropped the window.
  void Forget();

  bool started() const { return display_ != nullptr; }

  const std::array<std::uint32_t, 16>& palette() const override { return palette_; }
  void FillAround(int width, int height, const PixelRect& area) override;
  bool ShowRows(FrameScaler& scaler, const Picture& picture, int top, int bottom) override;

 private:
  // Rows per band, bands in the buffer. At 2x a band is 240 KiB, the
  // buffer 720 KiB and a whole frame 20 bands. Smaller bands cost more
  // requests and waits per frame; with only two the conversion waits for
  // the server more often.
  static constexpr int kBandRows = 48;
  static constexpr int kSlots = 3;

  bool MakeBuffer(int width);
  void DropBuffer(bool tell_server);
  void WaitUntilRead(unsigned long request);

  ::Display* display_ = nullptr;
  unsigned long window_ = 0;
  void* gc_ = nullptr;      // Xlib's GC
  void* visual_ = nullptr;  // Xlib's Visual*
  int depth_ = 0;
  std::array<std::uint32_t, 16> palette_{};
  int completion_event_ = 0;  // the type of MIT-SHM's completion event
  bool try_shared_memory_ = false;

  // The band buffer: kSlots bands of kBandRows rows of `capacity_` pixels
  // (one band when not shared).
  void* image_ = nullptr;                     // Xlib's XImage* over the buffer
  void* segment_ = nullptr;                   // the MIT-SHM segment's XShmSegmentInfo, if shared
  std::vector<std::uint32_t> client_buffer_;  // the buffer when not shared
  int capacity_ = 0;
  std::size_t pitch_ = 0;  // bytes from one buffer row to the next
  int next_slot_ = 0;
  // Per band: the request that shows it; the band may be written again
  // once the server has got that far. 0: nothing pending.
  std::array<unsigned long, kSlots> pending_{};
};

}  // namespace platform::sdl
