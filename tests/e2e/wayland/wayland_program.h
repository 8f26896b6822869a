// The real program in a Wayland session: a headless sway of its own, the
// program started in it natively or through XWayland, keys typed as a
// person types them (wtype, a virtual keyboard of the compositor's; under
// XWayland xdotool, through the X server), and the same keys run
// in-process on the in-memory platform to know what the output should show.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/running_program.h"
#include "e2e/wayland/sway.h"
#include "e2e/x_server.h"

namespace e2e {

// How the program reaches the compositor.
enum class Path { Native, XWayland };

// Test names and failure messages show the way by its name.
inline void PrintTo(Path path, std::ostream* os) {
  *os << (path == Path::Native ? "Native" : "XWayland");
}

// Which tool types: the compositor's virtual keyboard (each run of wtype
// brings a keymap of its own), or XTest in the X server (XWayland only).
enum class Typist { Wtype, Xdotool };

struct SessionOptions {
  Path path = Path::Native;
  // The output, in device pixels, and its scale.
  int width = 1600;
  int height = 1200;
  double scale = 1;
  // Typing: wtype natively, xdotool under XWayland unless told.
  std::optional<Typist> typist;
  std::vector<std::string> arguments;
  // Variables set (or, without a value, unset) for the program only.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  // False: Start() does not wait for a window (the program should refuse).
  bool expect_window = true;
};

inline SessionOptions At(Path path, int width, int height, double scale) {
  SessionOptions options;
  options.path = path;
  options.width = width;
  options.height = height;
  options.scale = scale;
  return options;
}

// The program's window as the compositor has it.
struct View {
  WindowGeometry logical;  // in the compositor's logical pixels
  WindowGeometry device;   // on the output, in device pixels
  std::string shell;       // "xdg_shell" natively, "xwayland"
  std::string app_id;      // natively; the X class under XWayland
  std::string title;
  bool fullscreen = false;
};

class WaylandSession {
 public:
  explicit WaylandSession(SessionOptions options = {});
  ~WaylandSession();
  WaylandSession(const WaylandSession&) = delete;
  WaylandSession& operator=(const WaylandSession&) = delete;

  // Starts the compositor and the program, and waits for its window.
  ::testing::AssertionResult Start();
  // Start(), then waits for the credits panel.
  ::testing::AssertionResult StartAtTheCredits();
  // StartAtTheCredits(), then one key leaves the panel; waits for the board.
  ::testing::AssertionResult StartAtTheBoard();

  // ASCII text; '\n' is the Return key.
  void Type(std::string_view text);
  // One character typed as text (such as "ç"), and the CP857 byte(s) it
  // should become.
  void TypeCharacter(const std::string& utf8, std::string_view cp857);
  // Keys by their keysym names, each with modifiers before a '+'
  // ("Return", "ctrl+f", "dead_circumflex"), typed by one run of the
  // tool; `cp857` is what the program gets for all of them.
  void Press(const std::vector<std::string>& keys, std::string_view cp857);
  void Press(const std::string& key, std::string_view cp857) { Press(std::vector{key}, cp857); }
  // Keys the test typed with a tool of its own, as the program gets them.
  void Typed(std::string_view cp857) { script_.Record(cp857); }
  // Types with the other tool from now on (XWayland: wtype and xdotool).
  void TypeWith(Typist typist) { typist_ = typist; }

  // SIGSTOP and SIGCONT, as RunningProgram's.
  void Stop();
  void Continue();

  ::testing::AssertionResult ShowsInMemoryPicture();
  ::testing::AssertionResult Shows(const platform::Picture& picture);

  // The program's window, when the compositor has one for it.
  std::optional<View> FindView() const;
  // Waits until the compositor has the window, or the program has ended.
  std::optional<View> AwaitView(milliseconds timeout = kDeadline);

  std::optional<ExitStatus> WaitForExit(milliseconds timeout = kDeadline);
  std::string ProgramOutput() const;
  std::string ProgramErrors() const;

  Sway& sway() { return *sway_; }
  ChildProcess& program() { return program_; }
  const KeyScript& script() const { return script_; }
  const std::string& work_dir() const { return work_dir_; }

 private:
  void Run(const std::vector<std::string>& argv);
  // wtype's command line before the keys it types.
  std::vector<std::string> Wtype() const;

  SessionOptions options_;
  Typist typist_;
  std::string work_dir_;
  std::optional<Sway> sway_;
  ChildProcess keyboard_;
  ChildProcess program_;
  KeyScript script_;
  int shots_saved_ = 0;
};

}  // namespace e2e

namespace e2e {

// The fixture of the Wayland tests: they skip, with the reason, on a
// machine without the compositor and its tools.
class WaylandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = MissingWaylandTools();
    if (!missing.empty()) {
      GTEST_SKIP() << "the Wayland tests need " << missing
                   << " (Debian: apt-get install sway grim wtype xwayland xdotool util-linux)";
    }
  }
};

}  // namespace e2e
