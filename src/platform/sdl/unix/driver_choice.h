// Which of SDL's video drivers the window asks for, from the environment:
// the desktops it names, the session's own first.
//
// A Wayland session (WAYLAND_DISPLAY set) gets SDL's Wayland driver, with
// the window's own Wayland side (sdl/wayland/): only there is the picture
// drawn in the device pixels of a fractional desktop scale, as XWayland
// draws its windows at 1x and lets the compositor stretch them. X11 comes
// next: where the Wayland display cannot be reached, SDL goes on to it,
// and a Wayland session's XWayland (DISPLAY set too) takes the window.
// A user's SDL_VIDEODRIVER is SDL's own choice and wins: it is asked for
// as it is.
#pragma once

#include <optional>
#include <string>

#include "platform/sdl/unix/surroundings.h"

namespace platform::sdl {

struct VideoDriverChoice {
  std::string drivers;  // as SDL_HINT_VIDEODRIVER takes them ("wayland,x11")
  std::string named;  // the displays, for a message ("wayland-1 (WAYLAND_DISPLAY) or :0 (DISPLAY)")
  std::string wayland;  // the Wayland display alone, named so; "" when none is set
};

// Nothing when the environment names no display at all.
std::optional<VideoDriverChoice> ChooseVideoDrivers(const Surroundings& around);

}  // namespace platform::sdl
