// The real program running in a real window: an X server of its own, the
// program started on it, keys typed into its window as a person types them,
// and the same keys run in-process on the in-memory platform to know what
// the window should show.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/x_server.h"
#include "support/run_program.h"

namespace e2e {

// The window's title, as the program sets it.
inline constexpr const char* kWindowTitle = "Satran\xC3\xA7";  // Satranç

// Deadline for anything the program is expected to do on its own: 10 s, times
// SATRANC_E2E_DEADLINE_FACTOR (a whole number) where the program runs slower
// than natively, as under an emulator on a busy machine.
milliseconds DeadlineForThisRun();
inline const milliseconds kDeadline = DeadlineForThisRun();

// The keys typed into a running program as the in-memory platform takes them (code page
// 857 bytes, '\n' = Enter): one key at each wait of the program, or a batch
// typed ahead while it was busy, arriving together at its next wait.
class KeyScript {
 public:
  void Type(std::string_view keys);
  void TypeAhead(std::string_view keys);
  testing_support::RunResult Run() const;

  // What was typed into the real program: one key at each wait, or, while
  // it is held (the program stopped), keys that come together once it is
  // released.
  void Record(std::string_view keys);
  void Hold() { held_ = true; }
  void Release();
  // The picture the in-memory run shows now; a failure when that run has
  // ended, so that there is no picture to wait for.
  ::testing::AssertionResult Picture(platform::Picture& picture) const;

 private:
  struct Batch {
    std::string keys;
    bool ahead;
  };
  std::vector<Batch> batches_;
  bool held_ = false;
  std::string held_keys_;
};

struct ProgramOptions {
  int screen_width = 800;
  int screen_height = 600;
  // For setxkbmap, its words as arguments ("tr f -option compose:menu");
  // "" leaves the server's default (us).
  std::string keyboard_layout;
  // Runs the stand-in window manager, which serves full screen.
  bool window_manager = false;
  // The program's command-line arguments.
  std::vector<std::string> arguments;
  // Environment variables set (or, with no value, unset) for the program,
  // not for the X tools.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  // Runs the program through this command (such as a shell that closes a
  // descriptor first), which gets the program's command after its own.
  std::vector<std::string> launcher;
  // The screen's depth, and further arguments for the X server.
  int screen_depth = 24;
  std::vector<std::string> server_arguments;
  // False: Start() does not wait for a window (the program should refuse).
  bool expect_window = true;
  // The desktop's usable area, set before the program starts; none when
  // empty (the whole screen).
  std::optional<WindowGeometry> work_area;
  // The program's own command, before the arguments; empty for
  // ProgramCommand's. The Windows build runs as {"wine", "satranc.exe"}.
  std::vector<std::string> command;
};

// SATRANC_E2E_KEEP=1 keeps every test's directory (logs, the program's
// output, and the screenshot of each picture that matched) for a look.
bool KeepEverything();
// A new directory of the test's own under the temporary directory.
std::string MakeWorkDir();
std::string ReadFile(const std::string& path);
// The one character of `utf8` (up to three bytes, as the tests type).
char32_t CodePoint(const std::string& utf8);
// LeakSanitizer's suppressions file for the program in a sanitized build,
// else "".
const char* LeakSuppressions();
// Adds the suppressions in `file` (none when "") to the program's LSAN_OPTIONS.
void AddLeakSuppressions(Environment& env, const std::string& file);

// How the program under test is started with `arguments`: the build's own
// executable, or the command in SATRANC_E2E_PROGRAM (words separated by
// spaces), such as an installed copy run in another root.
std::vector<std::string> ProgramCommand(const std::vector<std::string>& arguments);

inline ProgramOptions OnScreen(int width, int height) {
  ProgramOptions options;
  options.screen_width = width;
  options.screen_height = height;
  return options;
}

inline ProgramOptions WithLayout(std::string layout) {
  ProgramOptions options;
  options.keyboard_layout = std::move(layout);
  return options;
}

// The program ended by exit() with `code` within the deadline.
::testing::AssertionResult ExitedWith(const std::optional<ExitStatus>& status, int code);

class RunningProgram {
 public:
  explicit RunningProgram(ProgramOptions options = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Starts the X server (and the window manager when asked for) and the
  // program, and waits for its window.
  ::testing::AssertionResult Start();
  // Start(), then waits for the credits panel and gives the window the
  // keyboard focus: the first key typed now leaves the panel.
  ::testing::AssertionResult StartAtTheCredits();
  // StartAtTheCredits(), then one key leaves the panel; waits for the board
  // with white's source box prompted.
  ::testing::AssertionResult StartAtTheBoard();
  // Starts only the program, with no server of its own, in `env`.
  void StartWithoutServer(const Environment& env);

  // Typing, with what the in-memory platform gets for the same key.
  // ASCII text; '\n' is the Return key.
  void Type(std::string_view text);
  // One character typed as text (such as "ç"), and the CP857 byte it
  // should become; "" when the program should ignore it.
  void TypeCharacter(const std::string& utf8, std::string_view cp857);
  // A key by its X name, as xdotool takes it ("BackSpace", "ctrl+f").
  void Press(const std::string& key, std::string_view cp857);

  // SIGSTOP: the program is busy; what is typed now is typed ahead.
  void Stop();
  // SIGCONT: the keys typed ahead arrive together.
  void Continue();

  // Waits until the window shows what the in-memory run of the keys so far
  // shows, at the window's present size.
  ::testing::AssertionResult ShowsInMemoryPicture();
  // Waits until the window shows `picture`.
  ::testing::AssertionResult Shows(const platform::Picture& picture);

  std::optional<ExitStatus> WaitForExit(milliseconds timeout = kDeadline);
  std::string ProgramOutput() const;  // its standard output so far
  std::string ProgramErrors() const;
  // What the stand-in window manager was asked and did, a line each.
  std::string WindowManagerLog() const;

  XServer& x() { return *x_; }
  ChildProcess& program() { return program_; }
  const std::string& window() const { return window_; }
  const KeyScript& script() const { return script_; }
  const std::string& work_dir() const { return work_dir_; }
  std::optional<WindowGeometry> Geometry() const { return x_->Geometry(window_); }
  // Waits until the window has this size, and this position when given.
  ::testing::AssertionResult GetsGeometry(int width, int height,
                                          std::optional<std::pair<int, int>> at = std::nullopt);
  // Gives the window the keyboard focus, as a click into it would.
  ::testing::AssertionResult Focus();

 private:
  ::testing::AssertionResult StartWindowManager();
  std::vector<std::string> Command() const;
  void Xdotool(const std::vector<std::string>& args);

  ProgramOptions options_;
  std::string work_dir_;
  std::optional<XServer> x_;
  ChildProcess window_manager_;
  ChildProcess program_;
  std::string window_;
  KeyScript script_;
  int shots_saved_ = 0;
};

// The window lies in `area` and is centred there: as much room left as
// right, and as much above as below, except that the title bar of a frame
// (up to `title_bar` pixels, above the window) may shift it down by half
// its height.
::testing::AssertionResult CentredIn(const WindowGeometry& window, const WindowGeometry& area,
                                     int title_bar = 0);

// The window's icon property holds the program's icon at `size`, opaque.
::testing::AssertionResult HoldsProgramIcon(const std::vector<WindowIconImage>& icon, int size);

// Waits until `screenshot` shows `picture` in the window `find` gives (in
// the screenshot's pixels), the window unmoved meanwhile; a failure
// names why, with the program's output when it ended, and leaves the last
// screenshot and the picture in `work_dir` (mismatch-N-*.ppm; every match
// too with SATRANC_E2E_KEEP, shots counted in `shots_saved`).
::testing::AssertionResult AwaitPicture(const platform::Picture& picture,
                                        const std::function<std::optional<WindowGeometry>()>& find,
                                        const std::function<RgbImage()>& screenshot,
                                        ChildProcess& program, const std::string& work_dir,
                                        int& shots_saved);

// At the end of a test: keeps `work_dir` (and says where) when the test
// failed or SATRANC_E2E_KEEP asks, else removes it.
void FinishWorkDir(const std::string& work_dir);

// Starts the program and brings it to the board, waiting in white's source
// box with "e7" typed but not yet entered.
::testing::AssertionResult StartToAHalfTypedLine(RunningProgram& s);

}  // namespace e2e
