/*
 * Builds the driver list and the display names together from two environment variables, Wayland
 * first, then lets a non-empty SDL_VIDEODRIVER replace the list alone.
 */
#include "platform/sdl/unix/driver_choice.h"

#include <utility>

namespace platform::sdl {

std::optional<VideoDriverChoice> ChooseVideoDrivers(const Surroundings& around) {
  VideoDriverChoice choice;
  for (const auto& [variable, driver] :
       {std::pair{"WAYLAND_DISPLAY", "wayland"}, {"DISPLAY", "x11"}}) {
    const auto value = around.variable(variable);
    if (!value || value->empty()) continue;
    const std::string named = *value + " (" + variable + ")";
    if (!choice.drivers.empty()) choice.drivers += ',';
    choice.drivers += driver;
    if (!choice.named.empty()) choice.named += " or ";
    choice.named += named;
    if (std::string(driver) == "wayland") choice.wayland = named;
  }
  // This comes before SDL_VIDEODRIVER is looked at, so that variable without a named display still
  // gives nothing.
  if (choice.drivers.empty()) return std::nullopt;
  if (const auto user = around.variable("SDL_VIDEODRIVER"); user && !user->empty()) {
    choice.drivers = *user;
  }
  return choice;
}

}  // namespace platform::sdl
