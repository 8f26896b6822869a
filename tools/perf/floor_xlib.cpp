// The floor of an X11 program's start, beside which the program's is
// measured (tools/perf/measure_performance.sh): plain Xlib, a 1280x960 window
// that shows an image of two colours (XPutImage) whenever it is exposed.
// No input method, no toolkit.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  constexpr unsigned kWidth = 1280;
  constexpr unsigned kHeight = 960;
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0,
                          BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, window, "floor");
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  // 32 bits a pixel, as a TrueColor screen of depth 24 takes them.
  auto* pixels = static_cast<unsigned*>(std::malloc(kWidth * kHeight * 4));
  for (unsigned y = 0; y < kHeight; ++y) {
    for (unsigned x = 0; x < kWidth; ++x) {
      const bool middle = x >= 320 && x < 960 && y >= 240 && y < 720;
      pixels[y * kWidth + x] = middle ? 0xAAAAAAu : 0x0000AAu;
    }
  }
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, 0,
                               reinterpret_cast<char*>(pixels), kWidth, kHeight, 32, 0);
  const GC gc = DefaultGC(display, screen);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.count == 0) {
      XPutImage(display, window, gc, image, 0, 0, 0, 0, kWidth, kHeight);
      XFlush(display);
    }
  }
}
