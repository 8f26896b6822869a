// Preloaded into the program by a test: the window's band buffer cannot be
// made. The program finds Xlib's image functions with dlsym in the library
// SDL loaded; this dlsym hands it versions that refuse images of a band
// buffer's heights (48 and 3 x 48 rows), as when memory runs out, and
// leave every other image (SDL's window surface among them) alone.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>

#include <cstring>

namespace {

using Dlsym = void* (*)(void*, const char*);

Dlsym RealDlsym() {
  static const auto real = reinterpret_cast<Dlsym>(dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34"));
  static const auto old = reinterpret_cast<Dlsym>(dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5"));
  return real != nullptr ? real : old;
}

bool BandHeight(unsigned height) { return height == 48 || height == 144; }

using CreateImage = decltype(&XCreateImage);
using ShmCreateImage = decltype(&XShmCreateImage);
CreateImage real_create_image = nullptr;
ShmCreateImage real_shm_create_image = nullptr;

XImage* RefusingCreateImage(Display* display, Visual* visual, unsigned depth, int format,
                            int offset, char* data, unsigned width, unsigned height, int pad,
                            int line) {
  if (BandHeight(height)) return nullptr;
  return real_create_image(display, visual, depth, format, offset, data, width, height, pad, line);
}

XImage* RefusingShmCreateImage(Display* display, Visual* visual, unsigned depth, int format,
                               char* data, XShmSegmentInfo* segment, unsigned width,
                               unsigned height) {
  if (BandHeight(height)) return nullptr;
  return real_shm_create_image(display, visual, depth, format, data, segment, width, height);
}

}  // namespace

extern "C" void* dlsym(void* handle, const char* name) {
  void* const found = RealDlsym()(handle, name);
  if (found == nullptr) return found;
  if (std::strcmp(name, "XCreateImage") == 0) {
    real_create_image = reinterpret_cast<CreateImage>(found);
    return reinterpret_cast<void*>(&RefusingCreateImage);
  }
  if (std::strcmp(name, "XShmCreateImage") == 0) {
    real_shm_create_image = reinterpret_cast<ShmCreateImage>(found);
    return reinterpret_cast<void*>(&RefusingShmCreateImage);
  }
  return found;
}
