// Measures one run of an X11 program the same way for any program: the time
// from starting it to its first window being mapped and to that window
// showing a picture (its pixels no longer one flat colour), then, once it
// has sat idle, its resident memory and the CPU it uses while it waits.
//
//   first_picture [--settle S] [--idle S] [--preload LIB] -- program [arguments...]
//
// Prints one line of key=value pairs:
//   mapped_ms painted_ms  from fork to the window mapped / painted
//   rss_kib pss_kib       VmRSS of /proc/PID/status, Pss of smaps_rollup,
//                         S seconds (default 2) after the picture appeared
//   anon_kib file_kib shmem_kib  VmRSS split: private memory, mapped files
//                         (libraries), shared memory
//   cpu_ms                utime + stime over the following idle period
//                         (default 5 s), in ms (the kernel counts in ticks)
//   libraries             how many shared libraries are mapped
//   gl                    the GL/DRI/LLVM libraries mapped, or "none"
//   top                   the five mappings with the largest Rss (KiB)
// The program is then ended with SIGTERM. Exit status 1 if no picture
// appeared within 20 s.
//
// Built by tools/perf/measure_performance.sh: c++ -O2 first_picture.cpp -lX11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "top_level_windows.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whether the window is mapped, and whether it shows more than one colour
// along 32 rows spread over its height (reading 1-pixel rows keeps each
// poll short, so the polling itself slows the program down little).
struct WindowState {
  bool viewable = false;
  bool painted = false;
};

WindowState Inspect(Display* display, Window window) {
  WindowState state;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return state;
  if (attributes.map_state != IsViewable || attributes.width < 2 || attributes.height < 2) {
    return state;
  }
  state.viewable = true;
  // Read from the root window, the part of the window that is on the
  // screen: the framebuffer is what the user sees (there is no compositor),
  // and reading a window that reaches past the screen's edge would fail.
  const Window root = DefaultRootWindow(display);
  int left = 0, top = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child);
  const int screen_w = DisplayWidth(display, DefaultScreen(display));
  const int screen_h = DisplayHeight(display, DefaultScreen(display));
  const int x0 = std::max(left, 0), x1 = std::min(left + attributes.width, screen_w);
  const int y0 = std::max(top, 0), y1 = std::min(top + attributes.height, screen_h);
  if (x1 - x0 < 2 || y1 - y0 < 2) return state;
  bool have_first = false;
  unsigned long first = 0;
  constexpr int kRows = 32;
  for (int k = 0; k < kRows && !state.painted; ++k) {
    const int y = y0 + static_cast<int>((k + 0.5) * (y1 - y0) / kRows);
    XImage* image =
        XGetImage(display, root, x0, y, static_cast<unsigned>(x1 - x0), 1, AllPlanes, ZPixmap);
    if (image == nullptr) continue;
    for (int x = 0; x < x1 - x0; ++x) {
      const unsigned long pixel = XGetPixel(image, x, 0) & 0xFFFFFF;
      if (!have_first) {
        first = pixel;
        have_first = true;
      } else if (pixel != first) {
        state.painted = true;
        break;
      }
    }
    XDestroyImage(image);
  }
  return state;
}

long StatusKiB(pid_t pid, const char* file, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  const std::size_t n = std::strlen(key);
  while (std::getline(in, line)) {
    if (line.compare(0, n, key) == 0) return std::strtol(line.c_str() + n, nullptr, 10);
  }
  return -1;
}

long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {  // field 3 is the state
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) {
      stime = std::atol(field.c_str());
      break;
    }
  }
  return utime + stime;
}

std::string Basename(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The GL stack, if it was loaded: libGL, libEGL, libGLX, Mesa's DRI
// drivers, LLVM (which llvmpipe needs), Vulkan. (libgbm and libdrm are not
// counted: Debian's SDL2 links them whatever the program does; they are
// small and bring no driver.)
// How many shared libraries the process has mapped.
int LibraryCount(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> found;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) {
      found.insert(line.substr(slash));
    }
  }
  return static_cast<int>(found.size());
}

std::string GlLibraries(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> found;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    const std::string name = Basename(path);
    if (name.rfind("libGL", 0) == 0 || name.rfind("libEGL", 0) == 0 ||
        name.rfind("libLLVM", 0) == 0 || name.rfind("libvulkan", 0) == 0 ||
        name.rfind("libglapi", 0) == 0 || path.find("/dri/") != std::string::npos) {
      found.insert(name);
    }
  }
  if (found.empty()) return "none";
  std::string joined;
  for (const std::string& name : found) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

// The mappings with the most resident memory, summed per file (or
// [heap], [anon] ...), largest first.
std::string TopMappings(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::map<std::string, long> rss;
  std::string line, current;
  while (std::getline(in, line)) {
    if (line.compare(0, 4, "Rss:") == 0) {
      rss[current] += std::strtol(line.c_str() + 4, nullptr, 10);
      continue;
    }
    // A mapping's header: "start-end perms offset dev inode [path]".
    const std::size_t dash = line.find('-');
    if (dash == std::string::npos || dash == 0 || line.find(':') < dash) continue;
    std::istringstream header(line);
    std::string range, perms, offset, dev, inode, path;
    header >> range >> perms >> offset >> dev >> inode;
    std::getline(header, path);
    path.erase(0, path.find_first_not_of(' '));
    current = path.empty() ? "[anon]" : Basename(path);
    std::replace(current.begin(), current.end(), ' ', '_');  // one word per entry
  }
  std::vector<std::pair<long, std::string>> sorted;
  for (const auto& [name, kib] : rss) sorted.push_back({kib, name});
  std::sort(sorted.rbegin(), sorted.rend());
  std::string joined;
  for (std::size_t i = 0; i < sorted.size() && i < 5; ++i) {
    joined += (i == 0 ? "" : ",") + sorted[i].second + ":" + std::to_string(sorted[i].first);
  }
  return joined;
}

void End(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  double settle = 2.0, idle = 5.0;
  const char* preload = nullptr;  // a library preloaded into the program alone
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--settle" && i + 1 < argc) {
      settle = std::atof(argv[++i]);
    } else if (arg == "--idle" && i + 1 < argc) {
      idle = std::atof(argv[++i]);
    } else if (arg == "--preload" && i + 1 < argc) {
      preload = argv[++i];
    } else if (arg == "--") {
      ++i;
      break;
    }
  }
  if (i >= argc) {
    std::fprintf(
        stderr,
        "usage: first_picture [--settle S] [--idle S] [--preload LIB] -- program [args...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "first_picture: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXError);
  const std::set<Window> before = TopLevelWindows(display);

  // The moment of the fork, for a preloaded tools/perf/phase_shim.cpp in
  // the program (steady_clock is CLOCK_MONOTONIC).
  const Clock::time_point start = Clock::now();
  setenv("SATRANC_FORK_NS",
         std::to_string(
             std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count())
             .c_str(),
         1);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (preload != nullptr) setenv("LD_PRELOAD", preload, 1);
    execvp(argv[i], argv + i);
    _exit(127);
  }

  double mapped_ms = -1, painted_ms = -1;
  while (painted_ms < 0 && Clock::now() - start < std::chrono::seconds(20)) {
    for (const Window window : TopLevelWindows(display)) {
      if (before.count(window) != 0) continue;
      const WindowState state = Inspect(display, window);
      const double now = Ms(Clock::now() - start);
      if (state.viewable && mapped_ms < 0) mapped_ms = now;
      if (state.painted) {
        painted_ms = now;
        break;
      }
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    if (painted_ms < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (painted_ms < 0) {
    std::fprintf(stderr, "first_picture: %s showed no picture\n", argv[i]);
    End(pid);
    return 1;
  }

  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  const long rss = StatusKiB(pid, "status", "VmRSS:");
  const long pss = StatusKiB(pid, "smaps_rollup", "Pss:");
  const long anon = StatusKiB(pid, "status", "RssAnon:");
  const long file = StatusKiB(pid, "status", "RssFile:");
  const long shmem = StatusKiB(pid, "status", "RssShmem:");
  const std::string gl = GlLibraries(pid);
  const int libraries = LibraryCount(pid);
  const std::string top = TopMappings(pid);
  const long ticks_before = CpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(idle));
  const long ticks_after = CpuTicks(pid);
  const double cpu_ms = static_cast<double>(ticks_after - ticks_before) * 1000.0 /
                        static_cast<double>(sysconf(_SC_CLK_TCK));
  End(pid);
  XCloseDisplay(display);

  std::printf(
      "mapped_ms=%.1f painted_ms=%.1f rss_kib=%ld pss_kib=%ld cpu_ms=%.0f anon_kib=%ld "
      "file_kib=%ld shmem_kib=%ld libraries=%d gl=%s top=%s\n",
      mapped_ms, painted_ms, rss, pss, cpu_ms, anon, file, shmem, libraries, gl.c_str(),
      top.c_str());
  return 0;
}
