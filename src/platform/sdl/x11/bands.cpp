#include "platform/sdl/x11/bands.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>

#include "platform/sdl/x11/functions.h"
#include "platform/sdl/x11/guard.h"

namespace platform::sdl {

namespace bands_detail {
// Xlib's graphics context cannot be freed once its connection is gone;
// like Xlib's own data about the connection it is kept to the process's
// end. Not file-local, so that the compiler keeps the store.
extern void* left_behind_gc;
void* left_behind_gc = nullptr;
}  // namespace bands_detail

namespace {

// The Xlib and MIT-SHM functions used here, looked up again at every
// Start(): SDL may unload the libraries when it quits.
struct XFunctions {
  decltype(&XGetWindowAttributes) get_window_attributes = nullptr;
  decltype(&XCreateGC) create_gc = nullptr;
  decltype(&XFreeGC) free_gc = nullptr;
  decltype(&XSetForeground) set_foreground = nullptr;
  decltype(&XFillRectangle) fill_rectangle = nullptr;
  decltype(&XCreateImage) create_image = nullptr;
  decltype(&XPutImage) put_image = nullptr;
  decltype(&XFlush) flush = nullptr;
  decltype(&XSync) sync = nullptr;
  decltype(&XCheckTypedEvent) check_typed_event = nullptr;
  // MIT-SHM, in libXext; all null when it is not loaded.
  decltype(&XShmQueryExtension) shm_query_extension = nullptr;
  decltype(&XShmGetEventBase) shm_get_event_base = nullptr;
  decltype(&XShmCreateImage) shm_create_image = nullptr;
  decltype(&XShmAttach) shm_attach = nullptr;
  decltype(&XShmDetach) shm_detach = nullptr;
  decltype(&XShmPutImage) shm_put_image = nullptr;
};

XFunctions xlib;

bool FindXFunctions() {
  using enum XLibrary;
  const bool found = FindXFunction(kXlib, "XGetWindowAttributes", xlib.get_window_attributes) &&
                     FindXFunction(kXlib, "XCreateGC", xlib.create_gc) &&
                     FindXFunction(kXlib, "XFreeGC", xlib.free_gc) &&
                     FindXFunction(kXlib, "XSetForeground", xlib.set_foreground) &&
                     FindXFunction(kXlib, "XFillRectangle", xlib.fill_rectangle) &&
                     FindXFunction(kXlib, "XCreateImage", xlib.create_image) &&
                     FindXFunction(kXlib, "XPutImage", xlib.put_image) &&
                     FindXFunction(kXlib, "XFlush", xlib.flush) &&
                     FindXFunction(kXlib, "XSync", xlib.sync) &&
                     FindXFunction(kXlib, "XCheckTypedEvent", xlib.check_typed_event);
  const bool shm = FindXFunction(kXext, "XShmQueryExtension", xlib.shm_query_extension) &&
                   FindXFunction(kXext, "XShmGetEventBase", xlib.shm_get_event_base) &&
                   FindXFunction(kXext, "XShmCreateImage", xlib.shm_create_image) &&
                   FindXFunction(kXext, "XShmAttach", xlib.shm_attach) &&
                   FindXFunction(kXext, "XShmDetach", xlib.shm_detach) &&
                   FindXFunction(kXext, "XShmPutImage", xlib.shm_put_image);
  if (!shm) xlib.shm_query_extension = nullptr;
  return found;
}

GC AsGc(void* gc) { return static_cast<GC>(gc); }
XImage* AsImage(void* image) { return static_cast<XImage*>(image); }
XShmSegmentInfo* AsSegment(void* segment) { return static_cast<XShmSegmentInfo*>(segment); }

// An 8-bit colour channel placed in a visual's channel mask, scaled to the
// channel's own steps, to the nearest: full is full at any width (1023 of
// 10 bits), and 0x55 a third of it.
std::uint32_t Channel(std::uint8_t value, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask >> shift);
  const std::uint64_t top = (std::uint64_t{1} << bits) - 1;
  const std::uint64_t scaled = (std::uint64_t{value} * top + 127) / 255;
  return static_cast<std::uint32_t>((scaled << shift) & mask);
}

// An image over memory this class owns: Xlib must not free the pixels.
void DestroyImage(XImage* image) {
  image->data = nullptr;
  XDestroyImage(image);
}

}  // namespace

bool X11Bands::Start(const X11Handles& x11) {
  Forget();
  if (x11.display == nullptr || !FindXFunctions()) return false;
  ::Display* const display = x11.display;
  XWindowAttributes attributes;
  if (xlib.get_window_attributes(display, x11.window, &attributes) == 0) return false;
  Visual* const visual = attributes.visual;
  // A one-pixel probe image tells how the server stores pixels of this depth.
  XImage* const probe = xlib.create_image(display, visual, static_cast<unsigned>(attributes.depth),
                                          ZPixmap, 0, nullptr, 1, 1, 32, 0);
  if (probe == nullptr) return false;
  const bool four_bytes = probe->bits_per_pixel == 32;
  DestroyImage(probe);
  // The window asks SDL for a TrueColor visual (sdl_display.cpp); should a
  // server offer only DirectColor, SDL fills its colour map with straight
  // ramps, and its pixels are made like TrueColor's.
  const bool direct = visual->c_class == TrueColor || visual->c_class == DirectColor;
  if (!four_bytes || !direct) return false;

  display_ = x11.display;
  window_ = x11.window;
  visual_ = visual;
  depth_ = attributes.depth;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    palette_[i] = Channel(kPalette[i].r, visual->red_mask) |
                  Channel(kPalette[i].g, visual->green_mask) |
                  Channel(kPalette[i].b, visual->blue_mask);
  }
  gc_ = xlib.create_gc(display, x11.window, 0, nullptr);
  try_shared_memory_ =
      xlib.shm_query_extension != nullptr && xlib.shm_query_extension(display) != False;
  if (try_shared_memory_) completion_event_ = xlib.shm_get_event_base(display) + ShmCompletion;
  return true;
}

void X11Bands::Stop() {
  if (display_ == nullptr) return;
  DropBuffer(true);
  if (gc_ != nullptr) xlib.free_gc(display_, AsGc(gc_));
  gc_ = nullptr;
  display_ = nullptr;
}

void X11Bands::Forget() {
  DropBuffer(false);
  if (gc_ != nullptr) bands_detail::left_behind_gc = gc_;
  gc_ = nullptr;
  display_ = nullptr;
}

// A buffer for bands of `width` pixels: in memory shared with the X server
// when it can see it, otherwise in this process's own.
bool X11Bands::MakeBuffer(int width) {
  ::Display* const display = display_;
  Visual* const visual = static_cast<Visual*>(visual_);
  const auto depth = static_cast<unsigned>(depth_);
  if (try_shared_memory_) {
    auto* const segment = new XShmSegmentInfo{};
    XImage* const image = xlib.shm_create_image(display, visual, depth, ZPixmap, nullptr, segment,
                                                static_cast<unsigned>(width), kSlots * kBandRows);
    bool attached = false;
    if (image != nullptr) {
      const auto size = static_cast<std::size_t>(image->bytes_per_line) * kSlots * kBandRows;
      segment->shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
      if (segment->shmid >= 0) {
        segment->shmaddr = static_cast<char*>(shmat(segment->shmid, nullptr, 0));
        if (segment->shmaddr != reinterpret_cast<char*>(-1)) {
          segment->readOnly = True;
          // A remote server cannot attach memory of this machine; it says
          // so with an error.
          const unsigned long errors = X11ProtocolErrorCount();
          xlib.shm_attach(display, segment);
          xlib.sync(display, False);
          attached = X11ProtocolErrorCount() == errors;
          if (!attached) shmdt(segment->shmaddr);
        }
        // Freed by the system once both sides have let go of it, also if
        // this process dies.
        shmctl(segment->shmid, IPC_RMID, nullptr);
      }
    }
    if (attached) {
      image->data = segment->shmaddr;
      image_ = image;
      segment_ = segment;
      capacity_ = width;
      pitch_ = static_cast<std::size_t>(image->bytes_per_line);
      return true;
    }
    if (image != nullptr) DestroyImage(image);
    delete segment;
    try_shared_memory_ = false;  // the server cannot see our memory; do not try again
  }
  pitch_ = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  client_buffer_.assign(static_cast<std::size_t>(width) * kBandRows, 0);
  XImage* const image = xlib.create_image(
      display, visual, depth, ZPixmap, 0, reinterpret_cast<char*>(client_buffer_.data()),
      static_cast<unsigned>(width), kBandRows, 32, static_cast<int>(pitch_));
  if (image == nullptr) {
    client_buffer_ = {};
    return false;
  }
  // The pixels are written in this machine's byte order; Xlib reorders
  // them for a server that differs.
  image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image_ = image;
  capacity_ = width;
  return true;
}

void X11Bands::DropBuffer(bool tell_server) {
  if (segment_ != nullptr) {
    XShmSegmentInfo* const segment = AsSegment(segment_);
    if (tell_server) {
      xlib.shm_detach(display_, segment);
      xlib.sync(display_, False);
    }
    shmdt(segment->shmaddr);
    delete segment;
    segment_ = nullptr;
  }
  if (image_ != nullptr) DestroyImage(AsImage(image_));
  image_ = nullptr;
  client_buffer_ = {};
  capacity_ = 0;
  pending_.fill(0);
  next_slot_ = 0;
}

void X11Bands::FillAround(int width, int height, const PixelRect& area) {
  if (display_ == nullptr) return;
  ::Display* const display = display_;
  xlib.set_foreground(display, AsGc(gc_), palette_[0]);
  const auto fill = [&](int left, int top, int w, int h) {
    if (w > 0 && h > 0) {
      xlib.fill_rectangle(display, window_, AsGc(gc_), left, top, static_cast<unsigned>(w),
                          static_cast<unsigned>(h));
    }
  };
  const int below = area.y + area.h;
  const int right = area.x + area.w;
  fill(0, 0, width, area.y);
  fill(0, below, width, height - below);
  fill(0, area.y, area.x, area.h);
  fill(right, area.y, width - right, area.h);
}

// The X server has read a band once it has processed the request that
// shows it. Its completion event says so; an error about the request (a
// window destroyed meanwhile) or any later event says so too, since the
// server answers requests in order. The completion events are taken off
// Xlib's queue here; the window's other events stay there for SDL.
void X11Bands::WaitUntilRead(unsigned long request) {
  if (request == 0) return;
  ::Display* const display = display_;
  XEvent event;
  for (;;) {
    while (xlib.check_typed_event(display, completion_event_, &event) != False) {
    }
    if (LastKnownRequestProcessed(display) >= request) return;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, -1);  // a signal only makes it look again
  }
}

bool X11Bands::ShowRows(FrameScaler& scaler, const Picture& picture, int top, int bottom) {
  if (display_ == nullptr) return false;
  const int width = scaler.area().w;
  if (top >= bottom || width <= 0) return true;
  if (width > capacity_) {
    DropBuffer(true);
    if (!MakeBuffer(width)) return false;
  }
  ::Display* const display = display_;
  XImage* const image = AsImage(image_);
  for (int first = top; first < bottom; first += kBandRows) {
    const int end = std::min(first + kBandRows, bottom);
    if (segment_ != nullptr) {
      const int slot = next_slot_;
      next_slot_ = (next_slot_ + 1) % kSlots;
      WaitUntilRead(pending_[static_cast<std::size_t>(slot)]);
      auto* const pixels = reinterpret_cast<std::uint32_t*>(
          image->data + static_cast<std::size_t>(slot * kBandRows) * pitch_);
      const PixelRect band = scaler.ConvertBand(picture, first, end, pixels, pitch_);
      pending_[static_cast<std::size_t>(slot)] = NextRequest(display);
      xlib.shm_put_image(display, window_, AsGc(gc_), image, 0, slot * kBandRows, band.x, band.y,
                         static_cast<unsigned>(band.w), static_cast<unsigned>(band.h), True);
    } else {
      const PixelRect band = scaler.ConvertBand(
          picture, first, end, reinterpret_cast<std::uint32_t*>(image->data), pitch_);
      // Copies the pixels into the connection before it returns.
      xlib.put_image(display, window_, AsGc(gc_), image, 0, 0, band.x, band.y,
                     static_cast<unsigned>(band.w), static_cast<unsigned>(band.h));
    }
    // Sent at once, so that the server reads this band while the next one
    // is converted.
    xlib.flush(display);
  }
  return true;
}

}  // namespace platform::sdl
