// A preloaded library that notes when the parts of an SDL2 program's start
// happen, for the phase table of tools/perf/measure_performance.sh.
//
//   SATRANC_PHASES=FILE first_picture --preload satranc-phase-shim.so -- program
//
// (first_picture passes the moment of its fork in SATRANC_FORK_NS,
// CLOCK_MONOTONIC nanoseconds.) It wraps the calls of SDL, Xlib and
// the C library that the start is made of, and when the program first
// waits for a key after sending its first image (its wait is a ppoll,
// src/platform/sdl/x11/event_wait.h; Xlib's own waits for the server are polls)
// it writes one line per call or counter to FILE:
//
//   <name> <count> <first begin> <last end> <time inside, summed>   (ms from the fork)
//
// The times inside nested calls count for each (XInternAtom within
// SDL_InitSubSystem, say); the report subtracts. The wrappers find the
// real functions with dlsym(RTLD_NEXT), so only calls through the dynamic
// linker are seen: Debian's SDL2 links Xlib directly, and the session bus
// library, which SDL loads itself, calls fork and waitpid of the C library.
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <type_traits>

namespace {

double NowMs() {
  static const double fork_ms = [] {
    const char* ns = std::getenv("SATRANC_FORK_NS");
    return ns != nullptr ? std::strtod(ns, nullptr) / 1e6 : 0.0;
  }();
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6 - fork_ms;
}

struct Phase {
  const char* name;
  int count = 0;
  double first = 0;
  double last = 0;
  double inside = 0;
};

// clang-format off
enum Id {
  kMain, kSdlInit, kOpenDisplay, kInternAtom, kLocaleModifiers, kOpenIm, kFork, kWaitPid,
  kCreateWindow, kMinimumSize, kSync, kPutImage, kWait, kCount
};
Phase phases[kCount] = {{"main"}, {"SDL_InitSubSystem"}, {"XOpenDisplay"}, {"XInternAtom"},
                        {"XSetLocaleModifiers"}, {"XOpenIM"}, {"fork"}, {"waitpid"},
                        {"SDL_CreateWindow"}, {"SDL_SetWindowMinimumSize"}, {"XSync"},
                        {"PutImage"}, {"wait"}};
// clang-format on
bool written = false;
pid_t self = 0;

void Note(Id id, double begin, double end) {
  Phase& p = phases[id];
  if (p.count++ == 0) p.first = begin;
  p.last = end;
  p.inside += end - begin;
}

void Write() {
  if (written || getpid() != self) return;
  written = true;
  const char* path = std::getenv("SATRANC_PHASES");
  if (path == nullptr) return;
  FILE* out = std::fopen(path, "w");
  if (out == nullptr) return;
  for (const Phase& p : phases) {
    std::fprintf(out, "%s %d %.3f %.3f %.3f\n", p.name, p.count, p.first, p.last, p.inside);
  }
  std::fclose(out);
}

// The program's first wait once an image has gone out: the first picture
// is on its way, and the record is written.
void Waiting() {
  if (written || phases[kPutImage].count == 0) return;
  const double now = NowMs();
  Note(kWait, now, now);
  Write();
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Calls the real function, noting the time spent in it under `id`.
template <typename Function, typename... Args>
auto Timed(Id id, const char* name, Args... args) {
  static const auto real = Real<Function>(name);
  const double begin = NowMs();
  if constexpr (std::is_void_v<decltype(real(args...))>) {
    real(args...);
    Note(id, begin, NowMs());
  } else {
    auto result = real(args...);
    Note(id, begin, NowMs());
    return result;
  }
}

__attribute__((constructor)) void Start() {
  self = getpid();
  const double now = NowMs();
  Note(kMain, now, now);
}

__attribute__((destructor)) void End() { Write(); }

}  // namespace

extern "C" {

int SDL_InitSubSystem(std::uint32_t flags) {
  return Timed<int (*)(std::uint32_t)>(kSdlInit, "SDL_InitSubSystem", flags);
}
void* SDL_CreateWindow(const char* title, int x, int y, int w, int h, std::uint32_t flags) {
  return Timed<void* (*)(const char*, int, int, int, int, std::uint32_t)>(
      kCreateWindow, "SDL_CreateWindow", title, x, y, w, h, flags);
}
void SDL_SetWindowMinimumSize(void* window, int w, int h) {
  Timed<void (*)(void*, int, int)>(kMinimumSize, "SDL_SetWindowMinimumSize", window, w, h);
}
void* XOpenDisplay(const char* name) {
  return Timed<void* (*)(const char*)>(kOpenDisplay, "XOpenDisplay", name);
}
unsigned long XInternAtom(void* display, const char* name, int only_if_exists) {
  return Timed<unsigned long (*)(void*, const char*, int)>(kInternAtom, "XInternAtom", display,
                                                           name, only_if_exists);
}
char* XSetLocaleModifiers(const char* modifiers) {
  return Timed<char* (*)(const char*)>(kLocaleModifiers, "XSetLocaleModifiers", modifiers);
}
void* XOpenIM(void* display, void* database, char* name, char* class_name) {
  return Timed<void* (*)(void*, void*, char*, char*)>(kOpenIm, "XOpenIM", display, database, name,
                                                      class_name);
}
int XSync(void* display, int discard) {
  return Timed<int (*)(void*, int)>(kSync, "XSync", display, discard);
}
int XShmPutImage(void* display, unsigned long drawable, void* gc, void* image, int src_x, int src_y,
                 int dst_x, int dst_y, unsigned width, unsigned height, int send_event) {
  return Timed<int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned,
                       int)>(kPutImage, "XShmPutImage", display, drawable, gc, image, src_x, src_y,
                             dst_x, dst_y, width, height, send_event);
}
int XPutImage(void* display, unsigned long drawable, void* gc, void* image, int src_x, int src_y,
              int dst_x, int dst_y, unsigned width, unsigned height) {
  return Timed<int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned)>(
      kPutImage, "XPutImage", display, drawable, gc, image, src_x, src_y, dst_x, dst_y, width,
      height);
}
pid_t fork() { return Timed<pid_t (*)()>(kFork, "fork"); }
pid_t waitpid(pid_t pid, int* status, int options) {
  return Timed<pid_t (*)(pid_t, int*, int)>(kWaitPid, "waitpid", pid, status, options);
}
int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
  Waiting();
  static const auto real =
      Real<int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*)>("ppoll");
  return real(fds, count, timeout, mask);
}
using DlsymFunction = void* (*)(void*, const char*);
using ShmPutImageFunction = int (*)(void*, unsigned long, void*, void*, int, int, int, int,
                                    unsigned, unsigned, int);
ShmPutImageFunction looked_up_shm_put_image = nullptr;

static int LookedUpShmPutImage(void* display, unsigned long drawable, void* gc, void* image,
                               int src_x, int src_y, int dst_x, int dst_y, unsigned width,
                               unsigned height, int send_event) {
  const double begin = NowMs();
  const int result = looked_up_shm_put_image(display, drawable, gc, image, src_x, src_y, dst_x,
                                             dst_y, width, height, send_event);
  Note(kPutImage, begin, NowMs());
  return result;
}

void* dlsym(void* handle, const char* name) {
  static const auto real = [] {
    void* found = dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
    if (found == nullptr) found = dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
    return reinterpret_cast<DlsymFunction>(found);
  }();
  void* found = real(handle, name);
  if (found != nullptr && handle != RTLD_NEXT && std::strcmp(name, "XShmPutImage") == 0) {
    looked_up_shm_put_image = reinterpret_cast<ShmPutImageFunction>(found);
    return reinterpret_cast<void*>(&LookedUpShmPutImage);
  }
  return found;
}

}  // extern "C"
