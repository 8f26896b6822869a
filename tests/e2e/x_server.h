// One Xvfb server of its own per test, on a display number no other test
// uses, and the X tools that act on it as a person at its keyboard would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/xwd_image.h"

namespace e2e {

// ":N", the name of display number N. Built by appending: GCC 12 warns
// falsely (-Wrestrict) about ":" + std::to_string(n) in optimised builds.
inline std::string DisplayName(int number) {
  std::string name = ":";
  name += std::to_string(number);
  return name;
}

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// One image of a window's icon property (_NET_WM_ICON): 0xAARRGGBB pixels,
// row by row.
struct WindowIconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// The tools the suite needs; empty when all are there, else their names.
std::string MissingTools();

// XServer::KeepKeyFor on any X server, by its display name; with a
// `keysym`, a key for that keysym (a dead key) instead of the character.
bool KeepKeyFor(const std::string& display_name, char32_t code_point, unsigned long keysym = 0);

// A display number no server has at the moment.
int UnusedDisplayNumber();

class XServer {
 public:
  // Starts `Xvfb -displayfd 1 -screen 0 WxHxDEPTH -nolisten tcp -noreset`
  // (and the further `arguments`, such as `-cc 4` for the visual class) and
  // waits until it takes connections on the number it chose. `work_dir` receives its log. Throws
  // std::runtime_error when no server could be started.
  XServer(int width, int height, const std::string& work_dir, int depth = 24,
          const std::vector<std::string>& arguments = {});
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer() { Kill(); }

  int number() const { return number_; }
  std::string name() const { return DisplayName(number_); }
  int width() const { return width_; }
  int height() const { return height_; }
  // This process's environment pointed at this server, with a UTF-8
  // locale so the tools read the characters they are given as text.
  Environment ClientEnvironment() const;

  // Runs a tool against this server (xdotool, setxkbmap...), with a
  // deadline; its standard error goes to the server's log directory.
  CommandResult Tool(const std::vector<std::string>& argv,
                     milliseconds timeout = milliseconds(10000)) const;

  // The whole screen as xwd dumps it. Throws std::runtime_error on failure.
  RgbImage Screenshot() const;
  // Waits until a window of this title exists; its id, or "" at the deadline.
  std::string FindWindow(const std::string& title, milliseconds timeout) const;
  // Empty when the window is gone or the query failed.
  std::optional<WindowGeometry> Geometry(const std::string& window) const;
  // What a window manager sends when the user closes the window: the
  // WM_DELETE_WINDOW message of the WM_PROTOCOLS. False when it could not
  // be sent (no Xlib in this build, or the server refused).
  bool RequestClose(const std::string& window) const;
  // The window's WM_CLASS as "name.class"; "" when it has none or there is
  // no Xlib in this build.
  std::string WindowClass(const std::string& window) const;

  // Sets the desktop's usable area (_NET_WORKAREA on the root window), as
  // a desktop with a task bar or panels does. False when it could not be
  // set (no Xlib in this build).
  bool SetWorkArea(const WindowGeometry& area) const;
  // The images of the window's icon property, in the order it holds them;
  // empty when it has none or there is no Xlib in this build.
  std::vector<WindowIconImage> WindowIcon(const std::string& window) const;
  // Makes sure a key types the character `code_point`: the layout's own,
  // or else a spare key bound to it for as long as the server runs. Left
  // to itself, xdotool binds a spare key only while it types, and a
  // program that reads the key after it is unbound (busy, or slow under a
  // sanitizer) finds no character on it. False when there is no Xlib in
  // this build or no spare key is left.
  bool KeepKeyFor(char32_t code_point) const;

  // The display goes away under its clients: the server is ended as a
  // session's end would end it (SIGTERM), so it leaves no lock file.
  void Kill();
  bool alive() { return server_.running(); }

 private:
  int width_;
  int height_;
  int number_ = -1;
  std::string log_path_;
  ChildProcess server_;
};

}  // namespace e2e
