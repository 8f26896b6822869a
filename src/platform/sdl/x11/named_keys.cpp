#include "platform/sdl/x11/named_keys.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace platform::sdl {

namespace {

std::optional<SDL_Keycode> KeyCodeOf(unsigned long keysym) {
  if (keysym >= XK_F1 && keysym <= XK_F12) {
    return static_cast<SDL_Keycode>(SDLK_F1 + static_cast<SDL_Keycode>(keysym - XK_F1));
  }
  switch (keysym) {
    case XK_Return: return SDLK_RETURN;
    case XK_KP_Enter: return SDLK_KP_ENTER;
    case XK_BackSpace: return SDLK_BACKSPACE;
    case XK_Escape: return SDLK_ESCAPE;
    case XK_Tab:
    case XK_ISO_Left_Tab: return SDLK_TAB;  // the latter is Shift+Tab
    case XK_Pause:
    case XK_Break:
      return SDLK_PAUSE;  // the latter is Ctrl+Pause
    // The cursor block, and the keypad's keys where NumLock leaves them
    // cursor keys (with NumLock they give digits, which are text).
    case XK_Home:
    case XK_KP_Home: return SDLK_HOME;
    case XK_Up:
    case XK_KP_Up: return SDLK_UP;
    case XK_Prior:
    case XK_KP_Prior: return SDLK_PAGEUP;
    case XK_Left:
    case XK_KP_Left: return SDLK_LEFT;
    case XK_Right:
    case XK_KP_Right: return SDLK_RIGHT;
    case XK_End:
    case XK_KP_End: return SDLK_END;
    case XK_Down:
    case XK_KP_Down: return SDLK_DOWN;
    case XK_Next:
    case XK_KP_Next: return SDLK_PAGEDOWN;
    case XK_Insert:
    case XK_KP_Insert: return SDLK_INSERT;
    case XK_Delete:
    case XK_KP_Delete: return SDLK_DELETE;
    default: return std::nullopt;
  }
}

// A Latin letter with Ctrl makes no text either; SDL's key code of a
// letter is the small one.
std::optional<SDL_Keycode> CtrlLetterOf(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<SDL_Keycode>(keysym);
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<SDL_Keycode>(keysym - XK_A + XK_a);
  return std::nullopt;
}

}  // namespace

std::optional<SDL_Keysym> NamedKeyOfX11(unsigned long keysym, unsigned int state) {
  auto sym = KeyCodeOf(keysym);
  if (!sym && (state & ControlMask) != 0) sym = CtrlLetterOf(keysym);
  if (!sym) return std::nullopt;
  unsigned mod = KMOD_NONE;
  if ((state & ShiftMask) != 0) mod |= KMOD_LSHIFT;
  if ((state & ControlMask) != 0) mod |= KMOD_LCTRL;
  if ((state & Mod1Mask) != 0) mod |= KMOD_LALT;  // Alt, as every keymap puts it
  SDL_Keysym key{};
  key.scancode = SDL_SCANCODE_UNKNOWN;
  key.sym = *sym;
  key.mod = static_cast<Uint16>(mod);
  return key;
}

}  // namespace platform::sdl
