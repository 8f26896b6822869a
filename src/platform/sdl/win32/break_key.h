// Ctrl+Break on Windows. The keyboard driver turns Ctrl+Pause into a key of
// its own, VK_CANCEL, which this SDL reports as another key held with Ctrl
// (Scroll Lock on Windows, Num Lock under Wine), so the window would never
// see a Pause. The key is caught in the window's messages before SDL
// translates them and handed to SDL as Ctrl+Pause, which the window takes
// for Break as on every other system.
#pragma once

namespace platform::sdl {

// Call once SDL's video is up.
void CatchBreakKey();

}  // namespace platform::sdl
