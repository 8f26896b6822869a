// Pointing SDL 2's Wayland driver at the EGL that draws nothing
// (egl_stand_in/egl_stand_in.cpp), so that a window whose picture goes
// through shared memory does not bring up the system's GL and its driver.
#pragma once

namespace platform::sdl {

// Sets SDL_VIDEO_GL_DRIVER and SDL_VIDEO_EGL_DRIVER to the stand-in, beside
// the executable in a build or where it is installed, unless the user has
// set either; nothing where the stand-in is not there.
void UseEglStandIn();
// Where SDL could not make a window with the stand-in (an SDL that asks EGL
// for more than it answers), the system's GL is SDL's again: true when the
// stand-in was in use until now.
bool GiveUpEglStandIn();

}  // namespace platform::sdl
