/*
 * Allocates pixels in an anonymous memory file, maps them for writing here and passes the file to
 * the compositor as a pool holding one buffer. Make() returns null at the first failed step, and
 * the destructor frees what was set up by then. The listener clears busy on release.
 */
#include "platform/sdl/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform::sdl {

const wl_buffer_listener ShmBuffer::listener_ = {
    [](void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy = false; }};

std::unique_ptr<ShmBuffer> ShmBuffer::Make(wl_shm* shm, int width, int height) {
  if (shm == nullptr || width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<ShmBuffer> b(new ShmBuffer);
  b->width_ = width;
  b->height_ = height;
  // Rows have no padding: 1920x1080 gives a pitch of 7680 and 8294400 bytes.
  b->pitch_ = static_cast<std::size_t>(width) * 4;
  b->bytes_ = b->pitch_ * static_cast<std::size_t>(height);
  const int fd = memfd_create("satranc-picture", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  // A new memfd is empty, so it needs its size before the mapping is touched; the added bytes read
  // as zero.
  if (ftruncate(fd, static_cast<off_t>(b->bytes_)) != 0) {
    close(fd);
    return nullptr;
  }
  void* const pixels = mmap(nullptr, b->bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  // Stored only after the MAP_FAILED check, because the destructor unmaps any non-null pointer.
  b->pixels_ = pixels;
  wl_shm_pool* const pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(b->bytes_));
  b->buffer_ = wl_shm_pool_create_buffer(
      pool, 0, width, height, static_cast<std::int32_t>(b->pitch_), WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);  // the pool keeps the memory, and the compositor its own mapping
  // The listener keeps the object's raw address, which stays the same when the unique_ptr is
  // moved.
  wl_buffer_add_listener(b->buffer_, &listener_, b.get());
  return b;
}

ShmBuffer::~ShmBuffer() {
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  if (pixels_ != nullptr) munmap(pixels_, bytes_);
}

}  // namespace platform::sdl
