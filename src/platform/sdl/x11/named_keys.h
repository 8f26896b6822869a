// The keys that make no text (Enter, Esc, Tab, Backspace, Pause, the F-keys,
// the cursor keys, and Latin letters with Ctrl), told from what the X server's keymap makes of a
// key press now, for the key backlog (key_backlog.h) to hand on by itself.
//
// SDL's X11 driver finds a key's place (its scan code) in a table of key
// codes it makes once, at its start. A keymap that changes while the
// program runs (each virtual keyboard's own keymap, a layout switch) may
// put Esc, F1, Tab or a letter at a key code that table does not know, and SDL then
// drops the press without a word. Xlib's keymap follows every change, so
// these keys are read from Xlib and given to the program as SDL key events
// of SDL's key codes; text keys still go through SDL, which reads their
// text from Xlib too.
#pragma once

#include <SDL.h>

#include <optional>

namespace platform::sdl {

// The SDL key (key code and modifiers) of a press that gives `keysym` (X11's
// KeySym, with the modifiers applied) in modifier `state` (X11's, as a key
// event holds it); nothing when the key makes text or is not one of them.
std::optional<SDL_Keysym> NamedKeyOfX11(unsigned long keysym, unsigned int state);

}  // namespace platform::sdl
