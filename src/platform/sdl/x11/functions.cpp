#include "platform/sdl/x11/functions.h"

#include <dlfcn.h>

namespace platform::sdl {

void* FindXFunction(XLibrary library, const char* name) {
  const char* const file = library == XLibrary::kXlib ? "libX11.so.6" : "libXext.so.6";
  // RTLD_NOLOAD: only a library that is already there, never a new one.
  void* const handle = dlopen(file, RTLD_NOLOAD | RTLD_NOW);
  if (handle == nullptr) return nullptr;
  void* const function = dlsym(handle, name);
  // Only drops the reference dlopen took; SDL keeps the library loaded.
  dlclose(handle);
  return function;
}

}  // namespace platform::sdl
