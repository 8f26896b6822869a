// Xlib's functions, found in the libraries that SDL's X11 driver has
// loaded, so that nothing is linked against them and a build or a machine
// without X11 still runs (on Wayland, say). Looked up afresh each time:
// SDL may unload the libraries when it quits.
#pragma once

namespace platform::sdl {

enum class XLibrary {
  kXlib,  // libX11
  kXext,  // libXext, which holds MIT-SHM
};

// The function called `name` in `library`, or null when the library is not
// loaded or lacks it.
void* FindXFunction(XLibrary library, const char* name);

// The same into a typed pointer; false when not found.
template <typename Function>
bool FindXFunction(XLibrary library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(FindXFunction(library, name));
  return function != nullptr;
}

}  // namespace platform::sdl
