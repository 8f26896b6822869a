// The window's side on Wayland, under SDL's Wayland driver: the picture
// shown on a surface of its own in device pixels (picture_surface.h), the
// wait on the connection and the connection's loss (connection.h), and the
// window's app_id.
//
// This header and the folder's own files are the only ones that know
// Wayland; the rest of the window reaches it through window_system.h.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/window_system.h"

namespace platform::sdl {

// The desktop entry's name, which a Wayland desktop finds the window's
// name and icon by (the freedesktop rule for an app_id).
inline constexpr const char* kWaylandAppId = "io.github.satranc.satranc";

// Null when the compositor cannot show the picture; it has said why on
// standard error, naming the display `named`.
std::unique_ptr<NativeWindow> AttachWaylandWindow(SDL_Window* window, const std::string& named);

// Whether the Wayland connection of the window has failed (said once on
// standard error).
bool WaylandDisplayLost();

}  // namespace platform::sdl
