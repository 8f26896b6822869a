/*
 * Starts a private Xvfb server as a child process, learns its display number from a file, and acts
 * on it through command-line tools or direct Xlib calls. The constructor stores the number and the
 * child together, and the methods that talk to the display derive its name from that number.
 * Screenshot, FindWindow and Geometry run a program through Tool and parse its output. The Xlib
 * methods open and close a connection of their own per call, and give a failure value in a build
 * without SATRANC_E2E_XLIB.
 */
#include "e2e/x_server.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifdef SATRANC_E2E_XLIB
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xkbcommon/xkbcommon.h>
#endif

namespace e2e {

namespace {

constexpr milliseconds kServerStart{10000};

std::string SocketPath(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }

// A number for a display that must not exist (the tests of a missing
// server): spread by process id, skipping numbers with a lock file or
// socket.
int Candidate(int attempt) {
  static int calls = 0;
  // The process id picks one of 997 blocks of five numbers and the call count a place within it:
  // for process 12345 the block starts at (12345 % 997) * 5 = 1905.
  const int spread = static_cast<int>(::getpid() % 997) * 5 + (calls++) % 5;
  // The remainder keeps the result between 200 and 5199, well above the low numbers real desktops
  // use.
  return 200 + (spread + attempt * 4999) % 5000;
}

// Either trace alone counts as taken, since a server that was ended hard may leave just one of
// them behind.
bool Taken(int number) {
  const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
  return std::filesystem::exists(lock) || std::filesystem::exists(SocketPath(number));
}

}  // namespace

std::string MissingTools() {
  std::string missing;
  for (const char* tool : {"Xvfb", "xdotool", "xwd", "setxkbmap"}) {
    // The separator goes in front of a name once the list has one, so two missing tools give
    // "xdotool, xwd" with no comma at either end.
    if (!OnPath(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
  }
  return missing;
}

int UnusedDisplayNumber() {
  for (int attempt = 0;; ++attempt) {
    const int number = Candidate(attempt);
    if (!Taken(number)) return number;
  }
}

XServer::XServer(int width, int height, const std::string& work_dir, int depth,
                 const std::vector<std::string>& arguments)
    : width_(width), height_(height), log_path_(work_dir + "/xvfb.log") {
  const std::string screen =
      std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  // The server picks a free display number itself and writes it to its
  // standard output once it takes connections (-displayfd 1): no number is
  // guessed here, so two suites running side by side can never both take
  // one. -noreset: the server would otherwise reset, keyboard layout and
  // all, whenever its last client left, e.g. between setxkbmap and the
  // program's start.
  static int servers = 0;
  // Process id and counter give each server a number file of its own, so several servers sharing
  // one work_dir do not read each other's number.
  const std::string number_path = work_dir + "/xvfb-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(servers++) + ".display";
  // A file left by an earlier process with the same id would otherwise be read at once as the new
  // server's number.
  std::filesystem::remove(number_path);
  std::vector<std::string> argv{"Xvfb", "-displayfd", "1",   "-screen", "0",
                                screen, "-nolisten",  "tcp", "-noreset"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ChildProcess server(argv, Environment(), number_path, log_path_);
  const auto deadline = Clock::now() + kServerStart;
  // Stops early when the server exits, so a refused argument is reported without waiting out the
  // full ten seconds.
  while (server.running() && Clock::now() < deadline) {
    std::ifstream file(number_path);
    std::string line;
    // good() is false when getline stopped at the end of the file instead of a newline, so a
    // half-written "12" of "123" is not taken for display 12; the next round reads the file
    // afresh.
    if (std::getline(file, line) && file.good() && !line.empty()) {
      number_ = std::stoi(line);
      server_ = std::move(server);
      return;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  throw std::runtime_error("no Xvfb could be started; see " + log_path_);
}

Environment XServer::ClientEnvironment() const {
  Environment env;
  // With WAYLAND_DISPLAY still set, a client that can use Wayland might open on the desktop
  // running the tests instead of on this server.
  env.Set("DISPLAY", name()).Unset("WAYLAND_DISPLAY").Unset("XAUTHORITY").Set("LC_ALL", "C.UTF-8");
  return env;
}

CommandResult XServer::Tool(const std::vector<std::string>& argv, milliseconds timeout) const {
  return RunCommand(argv, ClientEnvironment(), timeout, log_path_);
}

RgbImage XServer::Screenshot() const {
  const CommandResult result = Tool({"xwd", "-root", "-silent"});
  if (!result.ok()) {
    throw std::runtime_error("xwd failed (" + result.status.Describe() + "); see " + log_path_);
  }
  return DecodeXwd(result.out);
}

// The anchors keep "Game" from matching "Game 2". xdotool reads the title as a regular expression,
// so characters such as a dot or a bracket act as a pattern.
std::string XServer::FindWindow(const std::string& title, milliseconds timeout) const {
  // --sync waits for the window to appear; the deadline stops it.
  const CommandResult result =
      Tool({"xdotool", "search", "--sync", "--name", "^" + title + "$"}, timeout);
  if (!result.ok()) return "";
  std::istringstream lines(result.out);
  std::string first;
  // Several windows may match, one id per line; the first is taken, and empty output leaves "".
  lines >> first;
  return first;
}

std::optional<WindowGeometry> XServer::Geometry(const std::string& window) const {
  const CommandResult result = Tool({"xdotool", "getwindowgeometry", "--shell", window});
  if (!result.ok()) return std::nullopt;
  WindowGeometry g;
  int found = 0;
  std::istringstream lines(result.out);
  std::string line;
  while (std::getline(lines, line)) {
    const auto eq = line.find('=');
    // Each useful line is KEY=value: "WIDTH=640" splits at position 5 into "WIDTH" and 640. Keys
    // not asked for below are passed over.
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value, ++found;
    if (key == "Y") g.y = value, ++found;
    if (key == "WIDTH") g.width = value, ++found;
    if (key == "HEIGHT") g.height = value, ++found;
  }
  // With a key absent the zeros in g would look like a real position or size, so a partial answer
  // counts as none.
  if (found != 4) return std::nullopt;
  return g;
}

bool XServer::RequestClose(const std::string& window) const {
#ifdef SATRANC_E2E_XLIB
  Display* display = XOpenDisplay(name().c_str());
  if (display == nullptr) return false;
  const Window id = std::stoul(window);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = id;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // With format 32 the data is read as longs: the protocol's atom first, then a timestamp.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // An empty event mask makes the server deliver the event to the client that created the window,
  // whatever events that client selected.
  const Status sent = XSendEvent(display, id, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return sent != 0;
#else
  (void)window;
  return false;
#endif
}

std::string XServer::WindowClass(const std::string& window) const {
#ifdef SATRANC_E2E_XLIB
  Display* display = XOpenDisplay(name().c_str());
  if (display == nullptr) return "";
  XClassHint hint{};
  std::string result;
  // On success Xlib allocates both strings and the caller must free them; on failure there is
  // nothing to free and the result stays empty.
  if (XGetClassHint(display, std::stoul(window), &hint) != 0) {
    result = std::string(hint.res_name) + "." + hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  XCloseDisplay(display);
  return result;
#else
  (void)window;
  return "";
#endif
}

bool XServer::SetWorkArea(const WindowGeometry& area) const {
#ifdef SATRANC_E2E_XLIB
  Display* display = XOpenDisplay(name().c_str());
  if (display == nullptr) return false;
  // Format 32 items are longs to Xlib, whatever their size on the wire.
  const long items[] = {area.x, area.y, area.width, area.height};
  XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_WORKAREA", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(items),
                  4);
  XSync(display, False);
  XCloseDisplay(display);
  return true;
#else
  (void)area;
  return false;
#endif
}

std::vector<WindowIconImage> XServer::WindowIcon(const std::string& window) const {
  std::vector<WindowIconImage> images;
#ifdef SATRANC_E2E_XLIB
  Display* display = XOpenDisplay(name().c_str());
  if (display == nullptr) return images;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(display, std::stoul(window), XInternAtom(display, "_NET_WM_ICON", False),
                         0, 1 << 22, False, XA_CARDINAL, &type, &format, &count, &after, &data);
  // A window without the property still gives Success, but with type None, so the type has to be
  // tested as well.
  if (status == Success && type == XA_CARDINAL && format == 32) {
    // Xlib hands over format 32 items as longs, 8 bytes each on 64-bit Linux, so they cannot be
    // read as 32-bit integers directly.
    const auto* const items = reinterpret_cast<const unsigned long*>(data);
    // Each image is width, height, then its pixels: a 16x16 icon takes 2 + 256 items, so the next
    // one starts at 258.
    for (unsigned long at = 0; at + 2 <= count;) {
      WindowIconImage image;
      image.width = static_cast<int>(items[at]);
      image.height = static_cast<int>(items[at + 1]);
      at += 2;
      const unsigned long pixels = static_cast<unsigned long>(image.width) * image.height;
      // The loop condition held before the step of 2, so count - at cannot wrap below zero.
      if (pixels > count - at) break;  // a property cut short
      for (unsigned long i = 0; i < pixels; ++i) {
        image.pixels.push_back(static_cast<std::uint32_t>(items[at + i]));
      }
      at += pixels;
      images.push_back(std::move(image));
    }
  }
  if (data != nullptr) XFree(data);
  XCloseDisplay(display);
#else
  (void)window;
#endif
  return images;
}

// The qualifier is needed: inside the class the member's name hides the free function.
bool XServer::KeepKeyFor(char32_t code_point) const { return e2e::KeepKeyFor(name(), code_point); }

bool KeepKeyFor(const std::string& display_name, char32_t code_point, unsigned long keysym) {
#ifdef SATRANC_E2E_XLIB
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return false;
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display, &first, &last);
  int per_key = 0;
  KeySym* map =
      XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &per_key);
  bool typed = false;
  int spare = 0;
  for (int code = first; code <= last && !typed; ++code) {
    bool empty = true;
    for (int i = 0; i < per_key; ++i) {
      // The map holds per_key keysyms for each key in turn, starting at keycode first.
      const KeySym sym = map[(code - first) * per_key + i];
      if (sym == NoSymbol) continue;
      empty = false;
      // A dead key has no character to compare, so a given keysym is matched exactly; otherwise
      // any keysym yielding the character will do.
      typed = keysym != 0 ? sym == keysym
                          : xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(sym)) == code_point;
      if (typed) break;
    }
    if (empty) spare = code;  // the last empty key, clear of xdotool's first
  }
  XFree(map);
  if (!typed && spare != 0) {
    // The keysym xdotool itself binds: the character's own number.
    KeySym syms[2];
    // Latin-1 characters are their own keysyms, so U+00E9 gives 0xE9; others get the Unicode flag,
    // so U+011F gives 0x100011F. Filling both places gives the same character with and without
    // Shift.
    syms[0] = syms[1] = keysym != 0          ? keysym
                        : code_point < 0x100 ? code_point
                                             : 0x1000000 | code_point;
    XChangeKeyboardMapping(display, spare, 2, syms, 1);
    XSync(display, False);
    typed = true;
  }
  XCloseDisplay(display);
  return typed;
#else
  (void)display_name;
  (void)code_point;
  (void)keysym;
  return false;
#endif
}

void XServer::Kill() {
  // Lets the destructor follow an explicit Kill without signalling again.
  if (!server_.running()) return;
  server_.Signal(SIGTERM);
  if (server_.WaitFor(milliseconds(5000))) return;
  server_.Kill();
  // A server killed outright cannot remove its lock file and socket, which would keep its number
  // looking taken. The error_code overloads report failure without throwing, which matters as the
  // destructor comes through here.
  std::error_code ignored;
  std::filesystem::remove("/tmp/.X" + std::to_string(number_) + "-lock", ignored);
  std::filesystem::remove(SocketPath(number_), ignored);
}

}  // namespace e2e
