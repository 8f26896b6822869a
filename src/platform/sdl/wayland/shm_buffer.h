// A buffer of 32-bit pixels (XRGB8888) in memory shared with the
// compositor (wl_shm), and whether the compositor still reads it: it says
// so with the buffer's release event, after which it may be written again.
#pragma once

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::sdl {

class ShmBuffer {
 public:
  // Null when the memory cannot be had (no memfd, no space).
  static std::unique_ptr<ShmBuffer> Make(wl_shm* shm, int width, int height);
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;
  ~ShmBuffer();

  wl_buffer* buffer() const { return buffer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t pitch() const { return pitch_; }
  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(pixels_) +
                                            static_cast<std::size_t>(y) * pitch_);
  }

  // Attached and committed: the compositor reads it until it releases it.
  bool busy = false;
  // Rows of the picture's area [stale_top, stale_bottom) that changed since
  // this buffer was last shown, and whether all of it must be written.
  int stale_top = 0;
  int stale_bottom = 0;
  bool whole = true;

 private:
  ShmBuffer() = default;
  static const wl_buffer_listener listener_;

  wl_buffer* buffer_ = nullptr;
  void* pixels_ = nullptr;
  std::size_t bytes_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::size_t pitch_ = 0;
};

}  // namespace platform::sdl
