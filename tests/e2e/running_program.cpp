/*
 * Runs the program on an X server of its own and compares its window with a replay of the same
 * keys in this process. The typing methods send each key through xdotool and then record it in a
 * KeyScript; ShowsInMemoryPicture replays that script from its beginning and polls screenshots
 * until one matches the result. Start must have succeeded before a method types, focuses or asks
 * for the geometry, because the server and the window's id exist from then on. Stop and Continue
 * form a pair, between which recorded keys are held back and then join the script as one batch.
 * Logs and screenshots gather in a work directory whose fate the destructor settles last.
 */
#include "e2e/running_program.h"

#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e/window_picture.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/icon/program_icon.h"

#ifndef SATRANC_EXECUTABLE
#error "SATRANC_EXECUTABLE must name the program under test"
#endif

// LeakSanitizer's suppressions for the program, in a sanitized build.
#ifdef SATRANC_E2E_LSAN_SUPPRESSIONS
#define SATRANC_E2E_LSAN_SUPPRESSIONS_FILE SATRANC_E2E_LSAN_SUPPRESSIONS
#else
#define SATRANC_E2E_LSAN_SUPPRESSIONS_FILE ""
#endif

namespace e2e {

// The factor can only lengthen the deadline: "3" gives 30000 ms, while an unset variable, "0",
// "-2" or text with no leading number gives 10000 ms.
milliseconds DeadlineForThisRun() {
  const char* factor = std::getenv("SATRANC_E2E_DEADLINE_FACTOR");
  const long times = factor != nullptr ? std::strtol(factor, nullptr, 10) : 1;
  return milliseconds(10000) * (times > 1 ? times : 1);
}

namespace {

// Passed to xdotool as --delay, in milliseconds, for typed text and for keys sent through Press.
constexpr int kTypeDelayMs = 30;
// The pause between two looks at the window in AwaitPicture.
constexpr milliseconds kPoll{40};

// The program's environment: the server's, and under LeakSanitizer the
// suppressions of leaks in the system libraries that SDL loads.
Environment ProgramEnvironment(const XServer& x) {
  Environment env = x.ClientEnvironment();
  AddLeakSuppressions(env, SATRANC_E2E_LSAN_SUPPRESSIONS_FILE);
  return env;
}

}  // namespace

// Unset, empty and exactly "0" mean no; other values, even "no", keep the directories.
bool KeepEverything() {
  const char* keep = std::getenv("SATRANC_E2E_KEEP");
  return keep != nullptr && *keep != '\0' && std::string(keep) != "0";
}

// mkdtemp replaces the six X's in place, so the string must be writable, and after the call it
// holds the new directory's real name.
std::string MakeWorkDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "satranc-e2e-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

const char* LeakSuppressions() { return SATRANC_E2E_LSAN_SUPPRESSIONS_FILE; }

// Options already set for the test process come first, joined by the ':' that separates sanitizer
// options: "verbosity=1" becomes "verbosity=1:suppressions=FILE". Without a file, env is left as
// it was.
void AddLeakSuppressions(Environment& env, const std::string& file) {
  if (file.empty()) return;
  const char* options = std::getenv("LSAN_OPTIONS");
  const std::string lsan = options != nullptr ? std::string(options) + ":" : "";
  env.Set("LSAN_OPTIONS", lsan + "suppressions=" + file);
}

// Words are split at white space with no quoting, so a path containing a space cannot be given
// this way. An unset or blank variable yields no words and falls back to the built executable.
std::vector<std::string> ProgramCommand(const std::vector<std::string>& arguments) {
  std::vector<std::string> command;
  const char* program = std::getenv("SATRANC_E2E_PROGRAM");
  std::istringstream words(program != nullptr ? program : "");
  for (std::string word; words >> word;) command.push_back(word);
  if (command.empty()) command.push_back(SATRANC_EXECUTABLE);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// A file that cannot be opened reads as "", so callers can poll for text in a file that may not be
// there yet.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Chooses the UTF-8 form by the string's length alone, so it must hold exactly one character. For
// "ç", C3 A7: 0x03 << 6 | 0x27 = 0xE7. The 0xFF mask undoes the sign extension of a signed char.
char32_t CodePoint(const std::string& utf8) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(utf8[i]) & 0xFF; };
  if (utf8.size() == 2) return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
  if (utf8.size() == 3) return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
  return byte(0);
}

namespace {

std::string Describe(const std::optional<WindowGeometry>& g) {
  if (!g) return "no window";
  return std::to_string(g->width) + "x" + std::to_string(g->height) + " at (" +
         std::to_string(g->x) + ", " + std::to_string(g->y) + ")";
}

}  // namespace

// Each key becomes a batch of its own, so the in-memory program gets one at each wait; typing a
// string at once or in pieces gives the same script.
void KeyScript::Type(std::string_view keys) {
  for (const char c : keys) batches_.push_back({std::string(1, c), false});
}

void KeyScript::TypeAhead(std::string_view keys) { batches_.push_back({std::string(keys), true}); }

// Held keys from several calls are joined into one string, because they must reach the in-memory
// program as a single batch.
void KeyScript::Record(std::string_view keys) {
  if (held_) {
    held_keys_ += keys;
  } else {
    Type(keys);
  }
}

// If nothing was typed while held, no batch is added, so the script stays as it was.
void KeyScript::Release() {
  held_ = false;
  if (!held_keys_.empty()) TypeAhead(held_keys_);
  held_keys_.clear();
}

::testing::AssertionResult KeyScript::Picture(platform::Picture& picture) const {
  const testing_support::RunResult expected = Run();
  // An exit code is present only when the run ended; the caller's picture is then left untouched.
  if (expected.exit_code) {
    return ::testing::AssertionFailure()
           << "the in-memory run of these keys ended (exit code " << *expected.exit_code
           << "); there is no picture to wait for";
  }
  picture = expected.picture;
  return ::testing::AssertionSuccess();
}

// Each call replays all batches on a fresh display, so it can be repeated at any point. Keys still
// held are not part of it. The program runs inside the test process and leaves its globals as the
// replay ended, which is why tests call this just before they read Board.
testing_support::RunResult KeyScript::Run() const {
  platform::MemoryDisplay display;
  for (const Batch& batch : batches_) {
    if (batch.ahead) {
      display.TypeAhead(batch.keys);
    } else {
      display.Type(batch.keys);
    }
  }
  return testing_support::RunProgram(display);
}

RunningProgram::RunningProgram(ProgramOptions options)
    : options_(std::move(options)), work_dir_(MakeWorkDir()) {}

// The program and the window manager go before the server they are connected to. The directory
// comes last because their output files lie in it.
RunningProgram::~RunningProgram() {
  program_.Kill();
  window_manager_.Kill();
  x_.reset();
  FinishWorkDir(work_dir_);
}

::testing::AssertionResult RunningProgram::Start() {
  // A server that fails to start throws; the test gets that as a failed assertion with the reason.
  try {
    x_.emplace(options_.screen_width, options_.screen_height, work_dir_, options_.screen_depth,
               options_.server_arguments);
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << e.what();
  }
  if (!options_.keyboard_layout.empty()) {
    // The layout string is split into words, so "tr f" becomes setxkbmap tr f and argv[1] is the
    // layout's name, which the check below looks for.
    std::vector<std::string> argv{"setxkbmap"};
    std::istringstream words(options_.keyboard_layout);
    for (std::string word; words >> word;) argv.push_back(word);
    const CommandResult layout = x_->Tool(argv);
    if (!layout.ok()) {
      return ::testing::AssertionFailure()
             << "setxkbmap " << options_.keyboard_layout << ": " << layout.status.Describe();
    }
    // Else xdotool would still type the letters, through a key it binds
    // for the moment, and the layout would go untested.
    const CommandResult query = x_->Tool({"setxkbmap", "-query"});
    // The spacing must match setxkbmap's output exactly, and the newline makes "tr" fail against a
    // list such as "tr,us".
    if (query.out.find("layout:     " + argv[1] + "\n") == std::string::npos) {
      return ::testing::AssertionFailure() << "the layout did not take:\n" << query.out;
    }
  }
  if (options_.work_area && !x_->SetWorkArea(*options_.work_area)) {
    return ::testing::AssertionFailure() << "could not set the work area (no Xlib in this build)";
  }
  // Started before the program, so that it is already there when the window opens.
  if (options_.window_manager) {
    if (auto started = StartWindowManager(); !started) return started;
  }
  Environment env = ProgramEnvironment(*x_);
  // Applied last, so a test's own settings win over the server's environment and the leak
  // suppressions.
  for (const auto& [name, value] : options_.environment) {
    if (value) {
      env.Set(name, *value);
    } else {
      env.Unset(name);
    }
  }
  program_ = ChildProcess(Command(), env, work_dir_ + "/stdout", work_dir_ + "/stderr");
  // Without an expected window, window_ stays empty; such tests look at the exit status and the
  // output.
  if (!options_.expect_window) return ::testing::AssertionSuccess();
  window_ = x_->FindWindow(kWindowTitle, kDeadline);
  if (window_.empty()) {
    // A zero timeout only asks whether the program has already ended, so the message can tell a
    // crash from a window that never came.
    const auto status = program_.WaitFor(milliseconds(0));
    return ::testing::AssertionFailure()
           << "no window titled " << kWindowTitle
           << " appeared; the program: " << (status ? status->Describe() : "still running")
           << "; its stderr: " << ProgramErrors();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunningProgram::StartWindowManager() {
#ifdef SATRANC_E2E_WM
  const std::string ready_file = work_dir_ + "/wm.out";
  window_manager_ =
      ChildProcess({SATRANC_E2E_WM}, x_->ClientEnvironment(), ready_file, work_dir_ + "/wm.err");
  const auto deadline = Clock::now() + kDeadline;
  // The window manager signals that it is up by writing "ready" to its standard output; its log
  // goes to standard error. The running() check ends the wait early if it dies.
  while (ReadFile(ready_file).find("ready") == std::string::npos) {
    if (!window_manager_.running() || Clock::now() >= deadline) {
      return ::testing::AssertionFailure()
             << "the stand-in window manager did not start: " << ReadFile(work_dir_ + "/wm.err");
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  return ::testing::AssertionSuccess();
#else
  return ::testing::AssertionFailure() << "this build has no stand-in window manager (no Xlib)";
#endif
}

::testing::AssertionResult RunningProgram::StartAtTheCredits() {
  if (auto r = Start(); !r) return r;
  // The script is still empty here, so the expected picture is that of a run with no keys. Focus
  // is given only after the panel has appeared.
  if (auto r = ShowsInMemoryPicture(); !r) return r << " (the credits panel)";
  return Focus();
}

::testing::AssertionResult RunningProgram::StartAtTheBoard() {
  if (auto r = StartAtTheCredits(); !r) return r;
  // Sent through Type so that the script records it too: each later replay starts from the
  // beginning and must leave the panel the same way.
  Type("x");
  if (auto r = ShowsInMemoryPicture(); !r) return r << " (the board)";
  return ::testing::AssertionSuccess();
}

// The order is launcher, program, arguments. ProgramCommand appends the arguments itself, so they
// are added here only when the options name their own command.
std::vector<std::string> RunningProgram::Command() const {
  std::vector<std::string> command = options_.launcher;
  if (options_.command.empty()) {
    const std::vector<std::string> program = ProgramCommand(options_.arguments);
    command.insert(command.end(), program.begin(), program.end());
  } else {
    command.insert(command.end(), options_.command.begin(), options_.command.end());
    command.insert(command.end(), options_.arguments.begin(), options_.arguments.end());
  }
  return command;
}

// x_ stays empty, so methods that type, focus or ask for the geometry must not be called
// afterwards; the exit status and output files still work.
void RunningProgram::StartWithoutServer(const Environment& env) {
  program_ = ChildProcess(Command(), env, work_dir_ + "/stdout", work_dir_ + "/stderr");
}

::testing::AssertionResult RunningProgram::GetsGeometry(int width, int height,
                                                        std::optional<std::pair<int, int>> at) {
  // The last geometry seen is kept for the failure message, which then tells a wrong size or
  // position from a window that was not found.
  const auto deadline = Clock::now() + kDeadline;
  std::optional<WindowGeometry> g;
  while (Clock::now() < deadline) {
    g = Geometry();
    if (g && g->width == width && g->height == height &&
        (!at || (g->x == at->first && g->y == at->second))) {
      return ::testing::AssertionSuccess();
    }
    std::this_thread::sleep_for(milliseconds(40));
  }
  auto failure = ::testing::AssertionFailure()
                 << "the window did not become " << width << "x" << height;
  if (g)
    failure << "; it is " << g->width << "x" << g->height << " at (" << g->x << ", " << g->y << ")";
  return failure;
}

::testing::AssertionResult RunningProgram::Focus() {
  // With --sync, xdotool returns once the window has the focus, so the keys sent next reach it;
  // the time limit bounds that wait.
  const CommandResult r =
      x_->Tool({"xdotool", "windowfocus", "--sync", window_}, milliseconds(5000));
  if (!r.ok()) {
    return ::testing::AssertionFailure() << "xdotool windowfocus: " << r.status.Describe();
  }
  return ::testing::AssertionSuccess();
}

// A failed call marks the test as failed but does not stop it; the caller still records its keys.
void RunningProgram::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  const CommandResult r = x_->Tool(argv);
  if (!r.ok()) {
    std::string line;
    for (const auto& a : argv) line += a + " ";
    ADD_FAILURE() << line << "failed: " << (r.timed_out ? "timed out" : r.status.Describe());
  }
}

// Splits the text at newlines: "7\ne5" is sent as the text 7, the Return key and the text e5. A
// lone "\n" sends just Return, and text without a final newline ends without one.
void RunningProgram::Type(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) {
      // The "--" keeps text that begins with a dash from being read as an option.
      Xdotool({"type", "--delay", std::to_string(kTypeDelayMs), "--",
               std::string(text.substr(start, end - start))});
    }
    if (end < text.size()) Xdotool({"key", "Return"});
    start = end + 1;
  }
  script_.Record(text);
}

// An empty cp857 adds nothing to the script, so the expected picture stays the same and the next
// wait checks that the program ignored the character.
void RunningProgram::TypeCharacter(const std::string& utf8, std::string_view cp857) {
  x_->KeepKeyFor(CodePoint(utf8));
  Xdotool({"type", "--delay", std::to_string(kTypeDelayMs), "--", utf8});
  script_.Record(cp857);
}

// Nothing here ties the key's name to its bytes; the caller must pass a matching pair, such as
// "ctrl+f" with "\x06".
void RunningProgram::Press(const std::string& key, std::string_view cp857) {
  Xdotool({"key", "--delay", std::to_string(kTypeDelayMs), key});
  script_.Record(cp857);
}

// Until Continue, the expected picture stays that of the keys typed before the stop.
void RunningProgram::Stop() {
  program_.Signal(SIGSTOP);
  script_.Hold();
}

void RunningProgram::Continue() {
  // The keys are in the X server's queue for the program before it runs
  // on: xdotool returns only after the server has taken its events.
  script_.Release();
  program_.Signal(SIGCONT);
}

::testing::AssertionResult RunningProgram::ShowsInMemoryPicture() {
  platform::Picture picture;
  // If the in-memory run has ended, this fails at once instead of waiting for the deadline.
  if (auto r = script_.Picture(picture); !r) return r;
  return Shows(picture);
}

::testing::AssertionResult RunningProgram::Shows(const platform::Picture& picture) {
  // Geometry is asked for anew at each look, so a window that is moved or resized during the wait
  // is compared at its present place and size.
  return AwaitPicture(
      picture, [this] { return Geometry(); }, [this] { return x_->Screenshot(); }, program_,
      work_dir_, shots_saved_);
}

::testing::AssertionResult AwaitPicture(const platform::Picture& picture,
                                        const std::function<std::optional<WindowGeometry>()>& find,
                                        const std::function<RgbImage()>& screenshot,
                                        ChildProcess& program, const std::string& work_dir,
                                        int& shots_saved) {
  const auto deadline = Clock::now() + kDeadline;
  std::string last_problem = "no screenshot taken";
  std::optional<RgbImage> last_shot;
  std::optional<WindowGeometry> geometry;
  for (;;) {
    // The last look starts at the deadline or after it, so that a slow
    // screenshot or comparison never leaves the window's final state unseen.
    const bool last = Clock::now() >= deadline;
    // A failed query or screenshot counts as one unsuccessful look and is tried again until the
    // deadline; its message is kept for the report.
    try {
      geometry = find();
      if (geometry) {
        RgbImage shot = screenshot();
        // The window may have changed between the two queries; a picture
        // counts only when the geometry still holds after the shot.
        const Comparison c = Compare(shot, *geometry, picture);
        if (c.same && find() == geometry) {
          if (KeepEverything()) {
            WritePpm(work_dir + "/match-" + std::to_string(++shots_saved) + ".ppm", shot);
          }
          return ::testing::AssertionSuccess();
        }
        last_problem =
            std::to_string(c.wrong_pixels) + " pixels differ, among them:\n" + c.first_wrong;
        last_shot = std::move(shot);
      } else {
        last_problem = "the window could not be found";
      }
    } catch (const std::exception& e) {
      last_problem = e.what();
    }
    // Checked after the look: a program that has ended will draw no more, so the wait stops early
    // and reports its output.
    if (!program.running()) {
      const auto status = program.WaitFor(milliseconds(0));
      return ::testing::AssertionFailure()
             << "the program ended (" << (status ? status->Describe() : "?")
             << ") while the picture was awaited; stdout: " << ReadFile(work_dir + "/stdout")
             << " stderr: " << ReadFile(work_dir + "/stderr");
    }
    // Uses the time taken before this look. With a 10 s deadline, a look begun at 9.98 s is
    // followed by one more, begun after 10 s.
    if (last) break;
    std::this_thread::sleep_for(kPoll);
  }
  // Matches and mismatches share one counter, so file names in a directory do not clash: match-1
  // may be followed by mismatch-2.
  const std::string stem = work_dir + "/mismatch-" + std::to_string(++shots_saved);
  if (last_shot) WritePpm(stem + "-screen.ppm", *last_shot);
  WritePpm(stem + "-expected.ppm", ToRgb(picture));
  return ::testing::AssertionFailure()
         << "within " << kDeadline.count() << " ms the window (" << Describe(geometry)
         << ") did not show the in-memory picture: " << last_problem
         << "screen and expected picture: " << stem << "-*.ppm";
}

void FinishWorkDir(const std::string& work_dir) {
  // HasFailure speaks of the test now running, so this must be called before that test ends, as it
  // is when a RunningProgram is a local of the test body.
  if (::testing::Test::HasFailure() || KeepEverything()) {
    std::fprintf(stderr, "e2e: logs, output and screenshots kept in %s\n", work_dir.c_str());
  } else {
    // The error_code form reports a failed removal without throwing, which matters because a
    // destructor calls this.
    std::error_code ignored;
    std::filesystem::remove_all(work_dir, ignored);
  }
}

std::optional<ExitStatus> RunningProgram::WaitForExit(milliseconds timeout) {
  return program_.WaitFor(timeout);
}

std::string RunningProgram::ProgramOutput() const { return ReadFile(work_dir_ + "/stdout"); }
std::string RunningProgram::ProgramErrors() const { return ReadFile(work_dir_ + "/stderr"); }
std::string RunningProgram::WindowManagerLog() const { return ReadFile(work_dir_ + "/wm.err"); }

::testing::AssertionResult ExitedWith(const std::optional<ExitStatus>& status, int code) {
  if (!status) return ::testing::AssertionFailure() << "still running at the deadline";
  // The code counts only for a normal exit, so a program ended by a signal fails whatever its code
  // field holds.
  if (!status->exited || status->code != code) {
    return ::testing::AssertionFailure() << status->Describe() << ", not exit code " << code;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartToAHalfTypedLine(RunningProgram& s) {
  if (auto r = s.StartAtTheBoard(); !r) return r;
  s.Type("e7");
  return s.ShowsInMemoryPicture();
}

}  // namespace e2e

namespace e2e {

::testing::AssertionResult CentredIn(const WindowGeometry& window, const WindowGeometry& area,
                                     int title_bar) {
  // The room left on each side: a 640x480 window at (80, 60) in an 800x600 area at (0, 0) leaves
  // 80 on both sides and 60 above and below. A negative value means the window sticks out.
  const int left = window.x - area.x;
  const int right = area.x + area.width - (window.x + window.width);
  const int above = window.y - area.y;
  const int below = area.y + area.height - (window.y + window.height);
  auto failure = [&] {
    return ::testing::AssertionFailure()
           << "the window, " << Describe(window) << ", leaves " << left << " left, " << right
           << " right, " << above << " above and " << below << " below in the area "
           << Describe(area);
  };
  if (left < 0 || right < 0 || above < 0 || below < 0) return failure() << ": not inside";
  // One pixel of difference is allowed because an odd remainder cannot be halved: 161 spare pixels
  // split into 80 and 81.
  if (std::abs(left - right) > 1) return failure() << ": not centred across";
  // A shift by half the title bar adds that half above and takes it away below, so the difference
  // can reach the bar's full height. With a bar of 20, 70 above and 50 below passes; one pixel
  // more is allowed for rounding.
  if (above - below < -1 || above - below > title_bar + 1) return failure() << ": not centred down";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult HoldsProgramIcon(const std::vector<WindowIconImage>& icon, int size) {
  std::string sizes;
  for (const WindowIconImage& image : icon) {
    sizes += " " + std::to_string(image.width) + "x" + std::to_string(image.height);
    // Other sizes are only listed for the failure message; the first image of the wanted size
    // decides the result.
    if (image.width != size || image.height != size) continue;
    const platform::IconImage expected = platform::ProgramIcon(size);
    // Both pixel arrays are walked with one index, row by row.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
      const platform::Rgb rgb = platform::kPalette[expected.pixels[i]];
      // Builds the pixel as alpha, red, green, blue from the highest byte down, with full alpha:
      // the colour 12 34 56 in hex gives 0xFF123456.
      const std::uint32_t argb =
          0xFF000000u | std::uint32_t{rgb.r} << 16 | std::uint32_t{rgb.g} << 8 | rgb.b;
      if (image.pixels[i] != argb) {
        // Turns the index back into column and row: at size 32, index 70 is (6, 2).
        return ::testing::AssertionFailure()
               << "the " << size << "x" << size << " icon differs at (" << i % size << ", "
               << i / size << "): " << std::hex << image.pixels[i] << " for " << argb;
      }
    }
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "no " << size << "x" << size << " icon among:" << (sizes.empty() ? " none" : sizes);
}

}  // namespace e2e
