// The little the window needs of X11 beyond what SDL offers, reached
// through SDL's window information and the libX11 that SDL has loaded
// (x11/functions.h), so nothing is linked against libX11.
#pragma once

#include <SDL.h>

// Xlib's connection, by the name Xlib gives it, declared as Xlib declares
// it. In namespace platform that name means the program's own display
// (platform/display/seam/display.h), so the X11 code spells Xlib's `::Display`.
typedef struct _XDisplay Display;

namespace platform::sdl {

struct X11Handles {
  ::Display* display = nullptr;
  unsigned long window = 0;
  int connection_fd = -1;  // the socket of the X connection
};

// Empty (display null, fd -1) when the driver is not X11.
X11Handles X11HandlesOf(SDL_Window* window);

// Sets the window's old-style title property (WM_NAME), which is Latin-1.
// SDL stores the UTF-8 bytes there unconverted unless the process has set
// a locale, so window lists that read it (and `xdotool search --name`)
// would show "SatranÃ§"; the modern UTF-8 title is right as SDL sets it.
void SetX11LatinTitle(const X11Handles& x11, const char* latin1);

// The bits a pixel of the window has when its pixels are colours
// (TrueColor, or DirectColor with SDL's ramps); 0 when they are places in
// a colour map. Not X11, or not known: a large number, as nothing is known
// against it.
int X11TrueColourDepth(const X11Handles& x11);

}  // namespace platform::sdl
