// Measures how the program takes a backlog of keys: typed while it was
// stopped (SIGSTOP), so that they all wait in the X server for it, then let
// go (SIGCONT). Starts the program on the display in $DISPLAY, leaves its
// credits panel with a key, and in white's first line read stops it, types
// N letters through the XTest extension as a keyboard would, then Esc and
// white's move (e7 Enter e5 Enter), and lets it run on.
//
//   satranc-key-backlog [--keys N] -- program [arguments...]
//
// Built with the program as the target satranc-key-backlog (needs Xlib and
// the XTest library).
//
// Prints one line of key=value pairs:
//   keys                 the letters typed ahead
//   drain_ms             from SIGCONT until the program sleeps again
//   cpu_ms               its CPU (user and system, all threads) meanwhile
//   rss_before_kib       VmRSS waiting in the line read, before the backlog
//   rss_peak_kib         VmHWM afterwards (the highest it ever was)
//   rss_after_kib        VmRSS once it has taken the backlog and sleeps
//   end_of_backlog       "taken" when the keys after the letters arrived
//                        (the move made, black's turn waiting: "mt" Enter
//                        typed then ends the program with exit code 0);
//                        "lost" when it goes on waiting
//   stderr               what the program wrote on standard error
//                        (line ends as \n, blanks as _)
// Exit status 0 when the end of the backlog was taken, 1 when it was lost,
// 2 when the measurement could not be made.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "top_level_windows.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

long StatusKiB(pid_t pid, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::size_t n = std::strlen(key);
  while (std::getline(in, line)) {
    if (line.compare(0, n, key) == 0) return std::strtol(line.c_str() + n, nullptr, 10);
  }
  return -1;
}

// The process's state letter (R, S, T ...) and its CPU time so far in
// nanoseconds (all threads: utime + stime of /proc/PID/stat are in ticks,
// too coarse; schedstat of each task is exact).
struct Sample {
  char state = '?';
  long long cpu_ns = 0;
};

Sample Sampled(pid_t pid) {
  Sample s;
  const std::string base = "/proc/" + std::to_string(pid);
  const std::string stat = ReadAll(base + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close != std::string::npos && close + 2 < stat.size()) s.state = stat[close + 2];
  std::ifstream tasks_in;
  // Each thread's schedstat: the first field is its time on a processor.
  const std::string task_dir = base + "/task";
  if (FILE* list = popen(("ls " + task_dir).c_str(), "r")) {
    char tid[32];
    while (std::fscanf(list, "%31s", tid) == 1) {
      std::ifstream in(task_dir + "/" + tid + "/schedstat");
      long long ns = 0;
      if (in >> ns) s.cpu_ns += ns;
    }
    pclose(list);
  }
  return s;
}

bool Exited(pid_t pid, int* status) { return waitpid(pid, status, WNOHANG) == pid; }

// Waits until the program sleeps with its CPU time still for `quiet`:
// it has taken everything there was. The time it last used CPU, or empty
// when it ended or the deadline passed.
std::optional<Clock::time_point> WaitUntilIdle(pid_t pid, milliseconds quiet, milliseconds limit,
                                               int* status) {
  const auto deadline = Clock::now() + limit;
  Sample last = Sampled(pid);
  auto last_change = Clock::now();
  while (Clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(5));
    if (Exited(pid, status)) return std::nullopt;
    const Sample now = Sampled(pid);
    if (now.cpu_ns != last.cpu_ns || now.state != 'S') {
      last = now;
      last_change = Clock::now();
    } else if (Clock::now() - last_change >= quiet) {
      return last_change;
    }
  }
  return std::nullopt;
}

// The program's window, once it is mapped: a new top-level window.
Window FindNewWindow(Display* display, const std::set<Window>& before, pid_t pid) {
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  int status = 0;
  while (Clock::now() < deadline && !Exited(pid, &status)) {
    for (const Window window : TopLevelWindows(display)) {
      if (before.count(window) != 0) continue;
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display, window, &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        return window;
      }
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  return 0;
}

void Key(Display* display, KeySym keysym, bool down) {
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down ? True : False, CurrentTime);
}

void Tap(Display* display, KeySym keysym) {
  Key(display, keysym, true);
  Key(display, keysym, false);
}

void Type(Display* display, std::initializer_list<KeySym> keysyms) {
  for (const KeySym keysym : keysyms) Tap(display, keysym);
  XSync(display, False);
}

// SIGSTOP, and waits until it has taken effect.
void Stop(pid_t pid) {
  kill(pid, SIGSTOP);
  while (Sampled(pid).state != 'T') std::this_thread::sleep_for(milliseconds(1));
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == ' ') {
      out += "_";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  long keys = 10000;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--keys" && i + 1 < argc) {
      keys = std::atol(argv[++i]);
    } else if (arg == "--") {
      ++i;
      break;
    }
  }
  if (i >= argc || keys < 0) {
    std::fprintf(stderr, "usage: key_backlog [--keys N] -- program [args...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (display == nullptr ||
      XTestQueryExtension(display, &event_base, &error_base, &major, &minor) == False) {
    std::fprintf(stderr, "key_backlog: cannot open the display, or it has no XTest\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXError);
  std::string out_path =
      (std::filesystem::temp_directory_path() / "key-backlog-out-XXXXXX").string();
  std::string err_path =
      (std::filesystem::temp_directory_path() / "key-backlog-err-XXXXXX").string();
  const int out_fd = mkstemp(out_path.data());
  const int err_fd = mkstemp(err_path.data());
  if (out_fd < 0 || err_fd < 0) return 2;
  const std::set<Window> before = TopLevelWindows(display);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    execvp(argv[i], argv + i);
    _exit(127);
  }
  close(out_fd);
  close(err_fd);
  const auto finish = [&](int code) {
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    return code;
  };
  int status = 0;
  const Window window = FindNewWindow(display, before, pid);
  if (window == 0 || !WaitUntilIdle(pid, milliseconds(300), milliseconds(20000), &status)) {
    std::fprintf(stderr, "key_backlog: %s showed no window and waited for no key\n", argv[i]);
    kill(pid, SIGKILL);
    return finish(2);
  }
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  Tap(display, XK_x);  // leaves the credits panel
  XSync(display, False);
  if (!WaitUntilIdle(pid, milliseconds(300), milliseconds(20000), &status)) {
    std::fprintf(stderr, "key_backlog: the program did not come to its first line read\n");
    kill(pid, SIGKILL);
    return finish(2);
  }
  const long rss_before = StatusKiB(pid, "VmRSS:");

  // The backlog: the letters (the line keeps the first 126), then Esc
  // (which empties the line) and white's move e7 e5.
  Stop(pid);
  for (long k = 0; k < keys; ++k) {
    Tap(display, XK_a);
    if (k % 1000 == 999) XSync(display, False);
  }
  Type(display, {XK_Escape, XK_e, XK_7, XK_Return, XK_e, XK_5, XK_Return});
  const long long cpu_before = Sampled(pid).cpu_ns;
  const auto resumed = Clock::now();
  kill(pid, SIGCONT);
  const auto idle = WaitUntilIdle(pid, milliseconds(500), milliseconds(600000), &status);
  if (!idle) {
    std::fprintf(
        stderr,
        "key_backlog: the program ended (status %d) or did not come to rest; stdout %s stderr %s\n",
        status, ReadAll(out_path).c_str(), ReadAll(err_path).c_str());
    kill(pid, SIGKILL);
    return finish(2);
  }
  const double drain_ms = std::chrono::duration<double, std::milli>(*idle - resumed).count();
  const long long cpu_ns = Sampled(pid).cpu_ns - cpu_before;
  const long rss_peak = StatusKiB(pid, "VmHWM:");
  const long rss_after = StatusKiB(pid, "VmRSS:");

  // Had the end of the backlog been taken, black's turn now waits, and
  // "mt" Enter there ends the program normally; otherwise it goes on
  // waiting in white's line.
  Type(display, {XK_m, XK_t, XK_Return});
  bool ended = false;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!(ended = Exited(pid, &status)) && Clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(5));
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  const bool taken = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::printf(
      "keys=%ld drain_ms=%.0f cpu_ms=%.0f rss_before_kib=%ld rss_peak_kib=%ld rss_after_kib=%ld "
      "end_of_backlog=%s stderr=%s\n",
      keys, drain_ms, static_cast<double>(cpu_ns) / 1e6, rss_before, rss_peak, rss_after,
      taken ? "taken" : "lost", Escaped(ReadAll(err_path)).c_str());
  return finish(taken ? 0 : 1);
}
