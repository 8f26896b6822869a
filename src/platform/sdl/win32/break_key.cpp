/*
 * Watches window messages through an SDL hook and, for VK_CANCEL, queues a made-up key press as an
 * ordinary SDL event.
 */
#include "platform/sdl/win32/break_key.h"

#include <SDL.h>
#include <windows.h>

namespace platform::sdl {

namespace {

void SDLCALL OnMessage(void* /*userdata*/, void* /*window*/, unsigned int message, Uint64 key,
                       Sint64 /*flags*/) {
  // The hook cannot swallow the message, so SDL still translates it too; auto-repeat queues
  // further presses, each with repeat 0.
  if (message != WM_KEYDOWN || key != VK_CANCEL) return;
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.timestamp = SDL_GetTicks();
  SDL_Window* const focus = SDL_GetKeyboardFocus();
  event.key.windowID = focus != nullptr ? SDL_GetWindowID(focus) : 0;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_PAUSE;
  event.key.keysym.sym = SDLK_PAUSE;
  event.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&event);
}

}  // namespace

// SDL holds one hook, so this replaces any set earlier.
void CatchBreakKey() { SDL_SetWindowsMessageHook(OnMessage, nullptr); }

}  // namespace platform::sdl
