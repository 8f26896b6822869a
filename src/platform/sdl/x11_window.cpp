/*
 * Gets the X11 handles from SDL and sets the Latin-1 title through the libX11 already in the
 * process, doing nothing when either is absent.
 */
#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace platform::sdl {

X11Handles X11HandlesOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // The handles sit in a union, so the X11 member is read only after this check.
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;
  return {display, info.info.x11.window, ConnectionNumber(display)};
}

void SetX11LatinTitle(const X11Handles& x11, const char* latin1) {
  if (x11.display == nullptr) return;
  // RTLD_NOLOAD yields a handle only if the library is already loaded.
  void* library = dlopen("libX11.so.6", RTLD_NOLOAD | RTLD_NOW);
  if (library == nullptr) return;
  using StoreName = int (*)(Display*, Window, const char*);
  if (auto* store = reinterpret_cast<StoreName>(dlsym(library, "XStoreName"))) {
    store(static_cast<Display*>(x11.display), x11.window, latin1);
  }
  // Gives back just the reference dlopen added.
  dlclose(library);
}

}  // namespace platform::sdl
