// The video drivers the window asks SDL for: the session's own first, a
// Wayland session natively, and a user's SDL_VIDEODRIVER as it is.
#include <gtest/gtest.h>

#include "platform/sdl/unix/driver_choice.h"
#include "sdl/fake_machine.h"

namespace {

// The drivers and the display names are checked apart because SDL_VIDEODRIVER changes only the
// first. With both displays set and the variable at "x11", the drivers shrink from "wayland,x11"
// to "x11", yet the names still list both displays. The variable alone, without a display, gives
// no choice at all.
TEST(DriverChoiceTest, WaylandFirstWhereTheSessionIsWaylandAndTheUsersChoiceWins) {
  const struct {
    const char* what;
    std::map<std::string, std::string> variables;
    const char* drivers;  // null: no display at all
    const char* named;
  } cases[] = {
      {"nothing", {}, nullptr, nullptr},
      {"only the user's driver", {{"SDL_VIDEODRIVER", "x11"}}, nullptr, nullptr},
      {"X11", {{"DISPLAY", ":0"}}, "x11", ":0 (DISPLAY)"},
      {"Wayland", {{"WAYLAND_DISPLAY", "wayland-1"}}, "wayland", "wayland-1 (WAYLAND_DISPLAY)"},
      {"a Wayland session with XWayland",
       {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}},
       "wayland,x11",
       "wayland-1 (WAYLAND_DISPLAY) or :0 (DISPLAY)"},
      {"an empty Wayland display is none",
       {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", ""}},
       "x11",
       ":0 (DISPLAY)"},
      {"the user asks for X11 in a Wayland session",
       {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"SDL_VIDEODRIVER", "x11"}},
       "x11",
       "wayland-1 (WAYLAND_DISPLAY) or :0 (DISPLAY)"},
      {"the user asks for Wayland",
       {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"SDL_VIDEODRIVER", "wayland"}},
       "wayland",
       "wayland-1 (WAYLAND_DISPLAY) or :0 (DISPLAY)"},
      {"an empty user's driver is none",
       {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"SDL_VIDEODRIVER", ""}},
       "wayland,x11",
       "wayland-1 (WAYLAND_DISPLAY) or :0 (DISPLAY)"},
  };
  for (const auto& c : cases) {
    sdl_test::FakeMachine machine;
    machine.variables = c.variables;
    const auto choice = platform::sdl::ChooseVideoDrivers(machine.surroundings());
    // A null list of drivers means that no choice is expected, so there is nothing further to
    // compare and the fields below must not be read.
    if (c.drivers == nullptr) {
      EXPECT_FALSE(choice) << c.what;
      continue;
    }
    // An assertion rather than an expectation, since the next lines read through the optional; a
    // failure here ends the test with the remaining cases unrun.
    ASSERT_TRUE(choice) << c.what;
    EXPECT_EQ(choice->drivers, c.drivers) << c.what;
    EXPECT_EQ(choice->named, c.named) << c.what;
  }
}

TEST(DriverChoiceTest, NamesTheWaylandDisplayAloneForItsMessages) {
  sdl_test::FakeMachine machine;
  machine.variables = {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}};
  // Read without a check that there is a choice, which holds because DISPLAY is set both times.
  EXPECT_EQ(platform::sdl::ChooseVideoDrivers(machine.surroundings())->wayland,
            "wayland-1 (WAYLAND_DISPLAY)");
  machine.variables = {{"DISPLAY", ":0"}};
  // With X11 alone there is still a choice, and its Wayland name is an empty string.
  EXPECT_EQ(platform::sdl::ChooseVideoDrivers(machine.surroundings())->wayland, "");
}

}  // namespace
