// The window's side on X11, under SDL's X11 driver: the picture sent band
// by band (bands.h), the keys taken in batches (key_backlog.h), the wait on
// the X connection (event_wait.h), the window watched for another client
// destroying it (guard.h), its Latin-1 title and its icon.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/window_system.h"

namespace platform::sdl {

// Null when the X server cannot show the picture (a screen of fewer bits a
// pixel than true colour needs); it has said why on standard error.
std::unique_ptr<NativeWindow> AttachX11Window(SDL_Window* window);

}  // namespace platform::sdl
