// GNOME's compositor, mutter, headless with a virtual monitor: the program
// opens its window natively and takes keys typed through mutter's
// remote-desktop interface (the only way to type into it without a
// device). mutter offers no screenshot without a screen-cast stream
// (PipeWire), so the window is known by the keys it takes: leaving the
// credits and "mt" end the program with exit code 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "e2e/running_program.h"
#include "e2e/wayland/test_user.h"

#ifndef SATRANC_E2E_REMOTE_KEYS
#error "SATRANC_E2E_REMOTE_KEYS must name remote_keys.py"
#endif

namespace e2e {
namespace {

// Debian's Python, the one python3-gi is for (another python3 may come
// first on PATH).
constexpr const char* kPython = "/usr/bin/python3";

// A session bus of the test's own, without service activation, so that
// nothing else starts on it and nothing outlives the test.
constexpr const char* kBusConfig =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig><type>session</type><listen>unix:path=BUS</listen>\n"
    "<auth>EXTERNAL</auth><policy context=\"default\">\n"
    "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>\n"
    "<allow own=\"*\"/></policy></busconfig>\n";

class MutterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"mutter", "dbus-daemon", "setpriv"}) {
      if (!OnPath(tool)) GTEST_SKIP() << "the mutter test needs " << tool;
    }
    if (!RunCommand({kPython, "-c", "from gi.repository import Gio"}, Environment(),
                    milliseconds(10000))
             .ok()) {
      GTEST_SKIP() << "the mutter test needs python3-gi";
    }
  }
};

TEST_F(MutterTest, TheWindowOpensAndTakesKeysTypedThroughRemoteDesktop) {
  const TestUser& user = TestUser::Get();
  const std::string dir = MakeWorkDir();
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  user.Own(dir);
  const std::string bus = dir + "/bus";
  std::string config = kBusConfig;
  config.replace(config.find("BUS"), 3, bus);
  std::ofstream(dir + "/bus.conf") << config;
  const std::string program = user.Reachable(ProgramCommand({})[0], dir);
  const std::string remote_keys = user.Reachable(SATRANC_E2E_REMOTE_KEYS, dir);

  Environment env;
  env.Set("XDG_RUNTIME_DIR", dir)
      .Set("HOME", dir)
      .Set("LC_ALL", "C.UTF-8")
      .Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus)
      .Unset("DISPLAY")
      .Unset("WAYLAND_DISPLAY")
      .Unset("XAUTHORITY")
      .Unset("SDL_VIDEODRIVER");
  ChildProcess daemon(user.Run({"dbus-daemon", "--nofork", "--config-file=" + dir + "/bus.conf"}),
                      env, dir + "/dbus.log", dir + "/dbus.log");
  ChildProcess mutter(
      user.Run({"mutter", "--wayland", "--headless", "--no-x11", "--virtual-monitor", "1280x1024"}),
      env, dir + "/mutter.log", dir + "/mutter.log");
  const auto deadline = Clock::now() + kDeadline;
  while (!std::filesystem::exists(dir + "/wayland-0") && Clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(20));
  }
  ASSERT_TRUE(std::filesystem::exists(dir + "/wayland-0"))
      << "mutter made no Wayland socket: " << ReadFile(dir + "/mutter.log");

  env.Set("WAYLAND_DISPLAY", "wayland-0");
  // mutter draws no window frames: SDL draws its own (libdecor, with
  // cairo and fontconfig, and plugins unloaded at exit), and those keep
  // their allocations to the end. The leak check stays with the sway tests.
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.Set("ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":detect_leaks=0");
  ChildProcess satranc(user.Run({program}), env, dir + "/stdout", dir + "/stderr");
  // Esc leaves the credits, or empties white's source box; m t Enter there
  // ends the game. There is no telling when the window has the keyboard,
  // so keys typed before it are lost: the same keys again, three times at
  // most, come to the same end.
  std::optional<ExitStatus> status;
  for (int attempt = 0; attempt < 3 && !status; ++attempt) {
    const CommandResult typed = RunCommand(
        user.Run({kPython, remote_keys, "0xff1b", "0x6d", "0x74", "0xff0d"}), env, kDeadline);
    EXPECT_TRUE(typed.ok()) << "remote_keys.py: " << typed.status.Describe();
    status = satranc.WaitFor(milliseconds(5000));
  }
  EXPECT_TRUE(ExitedWith(status, 0)) << "stderr: " << ReadFile(dir + "/stderr");
  EXPECT_EQ(ReadFile(dir + "/stdout"), "");

  satranc.Kill();
  mutter.Kill();
  daemon.Kill();
  FinishWorkDir(dir);
}

}  // namespace
}  // namespace e2e
