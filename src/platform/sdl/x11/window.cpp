/*
 * Takes the X11 connection and window out of SDL and calls Xlib on them through functions looked
 * up at run time. Without a connection or the function, the title stays as it is and the depth
 * reads as 32.
 */
#include "platform/sdl/x11/window.h"

#include <SDL_syswm.h>

#include "platform/sdl/x11/functions.h"

namespace platform::sdl {

X11Handles X11HandlesOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it is set before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
  ::Display* const display = info.info.x11.display;
  return {display, info.info.x11.window, ConnectionNumber(display)};
}

void SetX11LatinTitle(const X11Handles& x11, const char* latin1) {
  if (x11.display == nullptr) return;
  int (*store_name)(::Display*, Window, const char*) = nullptr;
  if (FindXFunction(XLibrary::kXlib, "XStoreName", store_name)) {
    store_name(x11.display, x11.window, latin1);
  }
}

int X11TrueColourDepth(const X11Handles& x11) {
  constexpr int kUnknown = 32;
  Status (*get_window_attributes)(::Display*, Window, XWindowAttributes*) = nullptr;
  if (x11.display == nullptr ||
      !FindXFunction(XLibrary::kXlib, "XGetWindowAttributes", get_window_attributes)) {
    return kUnknown;
  }
  XWindowAttributes attributes;
  // A zero status means the attributes were not filled in, so the visual must not be followed.
  if (get_window_attributes(x11.display, x11.window, &attributes) == 0) return kUnknown;
  const int c_class = attributes.visual->c_class;
  // A 24-bit TrueColor window gives 24; an 8-bit PseudoColor one gives 0, below the caller's
  // minimum of 15.
  return c_class == TrueColor || c_class == DirectColor ? attributes.depth : 0;
}

}  // namespace platform::sdl
