#include "platform/sdl/wayland/egl_stand_in_setup.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#ifndef SATRANC_EGL_STAND_IN
#error "SATRANC_EGL_STAND_IN must name the installed stand-in, relative to the executable's folder"
#endif

namespace platform::sdl {

namespace {

// Its name beside the executable of a build.
constexpr const char* kBuildStandIn = "libsatranc-egl-stand-in.so";

bool in_use = false;

}  // namespace

void UseEglStandIn() {
  // One variable set, even to an empty value, is enough to leave both alone.
  if (std::getenv("SDL_VIDEO_GL_DRIVER") != nullptr ||
      std::getenv("SDL_VIDEO_EGL_DRIVER") != nullptr) {
    return;
  }
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  const std::filesystem::path folder = executable.parent_path();
  // The build's copy wins over the installed one.
  for (const auto& candidate :
       {folder / kBuildStandIn, (folder / SATRANC_EGL_STAND_IN).lexically_normal()}) {
    if (!std::filesystem::exists(candidate, error)) continue;
    SDL_setenv("SDL_VIDEO_GL_DRIVER", candidate.c_str(), 1);
    SDL_setenv("SDL_VIDEO_EGL_DRIVER", candidate.c_str(), 1);
    in_use = true;
    return;
  }
}

bool GiveUpEglStandIn() {
  if (!in_use) return false;
  in_use = false;
  unsetenv("SDL_VIDEO_GL_DRIVER");
  unsetenv("SDL_VIDEO_EGL_DRIVER");
  return true;
}

}  // namespace platform::sdl
