#include "e2e/wayland/wayland_program.h"

#include <signal.h>

#include <cmath>
#include <filesystem>
#include <thread>

#include "e2e/wayland/test_user.h"

#ifdef SATRANC_E2E_XLIB
#include <xkbcommon/xkbcommon.h>
#endif

namespace e2e {

namespace {

constexpr int kTypeDelayMs = 30;
constexpr milliseconds kPoll{40};

int Device(double logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }

// xdotool's "ctrl+f" as wtype's words: -M ctrl -k f -m ctrl.
void AddWtypeKey(std::vector<std::string>& argv, const std::string& key) {
  std::vector<std::string> modifiers;
  std::size_t start = 0;
  for (std::size_t plus; (plus = key.find('+', start)) != std::string::npos; start = plus + 1) {
    modifiers.push_back(key.substr(start, plus - start));
  }
  for (const auto& m : modifiers) argv.insert(argv.end(), {"-M", m});
  argv.insert(argv.end(), {"-k", key.substr(start)});
  for (const auto& m : modifiers) argv.insert(argv.end(), {"-m", m});
}

}  // namespace

WaylandSession::WaylandSession(SessionOptions options)
    : options_(std::move(options)),
      typist_(options_.typist.value_or(options_.path == Path::Native ? Typist::Wtype
                                                                     : Typist::Xdotool)),
      work_dir_(MakeWorkDir()) {}

WaylandSession::~WaylandSession() {
  program_.Kill();
  keyboard_.Kill();
  sway_.reset();
  FinishWorkDir(work_dir_);
}

::testing::AssertionResult WaylandSession::Start() {
  try {
    sway_.emplace(work_dir_, options_.width, options_.height, options_.scale,
                  options_.path == Path::XWayland);
    // A keyboard for the whole session, as a desktop has one: each run of
    // wtype brings a keyboard of its own, which the window gets as a new
    // keymap on the keyboard it has, not as a keyboard that comes (see
    // the test of a keyboard that comes with a key held).
    keyboard_ = sway_->Spawn({"wtype", "-s", "600000"});
    const auto has_keyboard = [this] {
      const Json inputs = sway_->Query("get_inputs");
      for (const Json& input : inputs.Items()) {
        if (input["type"].String() == "keyboard") return true;
      }
      return false;
    };
    for (const auto deadline = Clock::now() + kDeadline; !has_keyboard();) {
      if (Clock::now() >= deadline) {
        return ::testing::AssertionFailure() << "the session's keyboard (wtype) did not come";
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
    Environment env = sway_->ClientEnvironment();
    // Under XWayland as a session gives it, DISPLAY and WAYLAND_DISPLAY
    // both set; the X11 driver asked for by name.
    if (options_.path == Path::XWayland) env.Set("SDL_VIDEODRIVER", "x11");
    const std::string suppressions = LeakSuppressions();
    if (!suppressions.empty())
      AddLeakSuppressions(env, TestUser::Get().Reachable(suppressions, work_dir_));
    for (const auto& [name, value] : options_.environment) {
      if (value) {
        env.Set(name, *value);
      } else {
        env.Unset(name);
      }
    }
    std::vector<std::string> command = ProgramCommand(options_.arguments);
    command[0] = TestUser::Get().Reachable(command[0], work_dir_);
    program_ = ChildProcess(TestUser::Get().Run(command), env, work_dir_ + "/stdout",
                            work_dir_ + "/stderr");
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << e.what();
  }
  if (!options_.expect_window) return ::testing::AssertionSuccess();
  if (!AwaitView()) {
    const auto status = program_.WaitFor(milliseconds(0));
    return ::testing::AssertionFailure()
           << "the compositor shows no window of the program; the program: "
           << (status ? status->Describe() : "still running")
           << "; its stderr: " << ProgramErrors();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WaylandSession::StartAtTheCredits() {
  if (auto r = Start(); !r) return r;
  if (auto r = ShowsInMemoryPicture(); !r) return r << " (the credits panel)";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WaylandSession::StartAtTheBoard() {
  if (auto r = StartAtTheCredits(); !r) return r;
  Type("x");
  if (auto r = ShowsInMemoryPicture(); !r) return r << " (the board)";
  return ::testing::AssertionSuccess();
}

std::optional<View> WaylandSession::FindView() const {
  const Json tree = sway_->Query("get_tree");
  for (const Json* node : tree.Objects()) {
    if (node->operator[]("pid").Int() != program_.pid() || node->operator[]("rect").IsNull()) {
      continue;
    }
    const Json& rect = (*node)["rect"];
    View view;
    view.logical = {rect["x"].Int(), rect["y"].Int(), rect["width"].Int(), rect["height"].Int()};
    const double scale = sway_->scale();
    view.device = {Device(rect["x"].Number(), scale), Device(rect["y"].Number(), scale),
                   Device(rect["width"].Number(), scale), Device(rect["height"].Number(), scale)};
    view.shell = (*node)["shell"].String();
    view.app_id = (*node)["app_id"].String();
    if (view.app_id.empty()) view.app_id = (*node)["window_properties"]["class"].String();
    view.title = (*node)["name"].String();
    view.fullscreen = (*node)["fullscreen_mode"].Int() != 0;
    return view;
  }
  return std::nullopt;
}

std::optional<View> WaylandSession::AwaitView(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (auto view = FindView()) return view;
    if (!program_.running() || Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPoll);
  }
}

void WaylandSession::Run(const std::vector<std::string>& argv) {
  const CommandResult r = sway_->Tool(argv, milliseconds(60000));
  if (!r.ok()) {
    std::string line;
    for (const auto& a : argv) line += a + " ";
    ADD_FAILURE() << line.substr(0, 200)
                  << "failed: " << (r.timed_out ? "timed out" : r.status.Describe());
  }
}

std::vector<std::string> WaylandSession::Wtype() const {
  std::vector<std::string> argv{"wtype", "-d", std::to_string(kTypeDelayMs)};
  // Under XWayland each run's keymap becomes the X server's, and some X
  // servers (Xwayland 24.1) give the first key after it to no client: a
  // key of no meaning goes first.
  if (options_.path == Path::XWayland) argv.insert(argv.end(), {"-k", "Shift_L"});
  return argv;
}

void WaylandSession::Type(std::string_view text) {
  const std::string delay = std::to_string(kTypeDelayMs);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string part(text.substr(start, end - start));
    if (typist_ == Typist::Wtype) {
      // wtype takes its words in order; the tests' text never begins with '-'.
      std::vector<std::string> argv = Wtype();
      if (!part.empty()) argv.push_back(part);
      if (end < text.size()) argv.insert(argv.end(), {"-k", "Return"});
      Run(argv);
    } else {
      // Every key bound for good first: the X server's keymap may be a
      // virtual keyboard's (wtype's), without these keys, and xdotool would
      // bind them only while it types.
      const std::string display = sway_->x_display();
      TestUser::Get().Call([&] {
        bool bound = true;
        for (const char c : part)
          bound = KeepKeyFor(display, static_cast<unsigned char>(c)) && bound;
        return bound && KeepKeyFor(display, 0, 0xFF0D);  // Return
      });
      if (!part.empty()) Run({"xdotool", "type", "--delay", delay, "--", part});
      if (end < text.size()) Run({"xdotool", "key", "Return"});
    }
    start = end + 1;
  }
  script_.Record(text);
}

void WaylandSession::TypeCharacter(const std::string& utf8, std::string_view cp857) {
  const std::string delay = std::to_string(kTypeDelayMs);
  if (typist_ == Typist::Wtype) {
    std::vector<std::string> argv = Wtype();
    argv.push_back(utf8);
    Run(argv);
  } else {
    const std::string display = sway_->x_display();
    TestUser::Get().Call([&] { return KeepKeyFor(display, CodePoint(utf8)); });
    Run({"xdotool", "type", "--delay", delay, "--", utf8});
  }
  script_.Record(cp857);
}

void WaylandSession::Press(const std::vector<std::string>& keys, std::string_view cp857) {
  const std::string delay = std::to_string(kTypeDelayMs);
  std::vector<std::string> argv;
  if (typist_ == Typist::Wtype) {
    argv = Wtype();
    for (const auto& key : keys) AddWtypeKey(argv, key);
  } else {
    argv = {"xdotool", "key", "--delay", delay};
    argv.insert(argv.end(), keys.begin(), keys.end());
#ifdef SATRANC_E2E_XLIB
    // Each key (the part after its modifiers) bound for good, as Type's.
    const std::string display = sway_->x_display();
    TestUser::Get().Call([&] {
      bool bound = true;
      for (const auto& key : keys) {
        const std::string name = key.substr(key.rfind('+') + 1);
        const unsigned long keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        bound = KeepKeyFor(display, 0, keysym) && bound;
      }
      return bound;
    });
#endif
  }
  Run(argv);
  script_.Record(cp857);
}

void WaylandSession::Stop() {
  program_.Signal(SIGSTOP);
  script_.Hold();
}

void WaylandSession::Continue() {
  script_.Release();
  program_.Signal(SIGCONT);
}

::testing::AssertionResult WaylandSession::ShowsInMemoryPicture() {
  platform::Picture picture;
  if (auto r = script_.Picture(picture); !r) return r;
  return Shows(picture);
}

::testing::AssertionResult WaylandSession::Shows(const platform::Picture& picture) {
  // The window in the output's device pixels, as grim takes the output.
  const auto find = [this]() -> std::optional<WindowGeometry> {
    if (auto view = FindView()) return view->device;
    return std::nullopt;
  };
  return AwaitPicture(
      picture, find, [this] { return sway_->Screenshot(); }, program_, work_dir_, shots_saved_);
}

std::optional<ExitStatus> WaylandSession::WaitForExit(milliseconds timeout) {
  return program_.WaitFor(timeout);
}

std::string WaylandSession::ProgramOutput() const { return ReadFile(work_dir_ + "/stdout"); }
std::string WaylandSession::ProgramErrors() const { return ReadFile(work_dir_ + "/stderr"); }

}  // namespace e2e
