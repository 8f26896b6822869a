// Where there is no session bus the process says so to the bus library, so
// that it does not start one; where there is one, nothing changes.
#include <gtest/gtest.h>

#include "platform/sdl/unix/session_bus.h"
#include "sdl/fake_machine.h"

namespace {

TEST(SessionBusTest, IsAbsentOnlyWithoutAnAddressAndWithoutTheUsersSocket) {
  const struct {
    const char* what;
    std::map<std::string, std::string> variables;
    bool socket;  // /run/user/1000/bus exists
    bool absent;
  } cases[] = {
      {"nothing at all", {}, false, true},
      {"a runtime folder without a bus", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, false, true},
      {"an empty runtime folder name", {{"XDG_RUNTIME_DIR", ""}}, true, true},
      {"the user's bus socket", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, true, false},
      {"an address", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/tmp/bus"}}, false, false},
      {"an empty address is the user's too", {{"DBUS_SESSION_BUS_ADDRESS", ""}}, false, false},
      {"an address and a socket",
       {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/tmp/bus"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
       true,
       false},
  };
  for (const auto& c : cases) {
    sdl_test::FakeMachine machine;
    machine.variables = c.variables;
    if (c.socket) machine.files["/run/user/1000/bus"] = "";
    EXPECT_EQ(platform::sdl::NoSessionBus(machine.surroundings()), c.absent) << c.what;
  }
}

}  // namespace
