// A headless sway of its own per test (the pixman renderer, no input
// devices, no GPU), run as the test user with a runtime directory of its
// own, so that its sockets (Wayland and IPC) are no other test's; its one
// output made and scaled through its IPC, and the Wayland tools that act
// on it as a person at its keyboard would: grim for screenshots, wtype
// for typing, swaymsg for the rest.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/wayland/json.h"
#include "e2e/xwd_image.h"

namespace e2e {

// The tools the suite needs; empty when all are there, else their names.
std::string MissingWaylandTools();

// The output every test shows its window on.
inline constexpr const char* kOutput = "HEADLESS-1";

class Sway {
 public:
  // Starts sway in `runtime_dir` (which becomes the test user's, mode
  // 0700), with XWayland running from the start when `xwayland`, makes its
  // output `width`x`height` device pixels at `scale`, and waits until all
  // of it answers. Throws std::runtime_error, naming its log, when it does
  // not.
  Sway(const std::string& runtime_dir, int width, int height, double scale, bool xwayland);
  Sway(const Sway&) = delete;
  Sway& operator=(const Sway&) = delete;
  ~Sway() { Kill(); }

  // The Wayland display's name (a socket in the runtime directory) and,
  // with XWayland, its X display (":N").
  const std::string& wayland_display() const { return wayland_display_; }
  const std::string& x_display() const { return x_display_; }
  double scale() const { return scale_; }

  // The environment of a client of this compositor: its runtime directory
  // and display(s), a UTF-8 locale, nothing of the caller's session.
  Environment ClientEnvironment() const;
  // Runs a tool as the test user, as a client.
  CommandResult Tool(const std::vector<std::string>& argv,
                     milliseconds timeout = milliseconds(10000)) const;
  // Starts a tool as the test user, as a client, not waiting for it.
  ChildProcess Spawn(const std::vector<std::string>& argv) const;
  // A command through sway's IPC; false (with the reason in the log) when
  // it failed.
  bool Command(const std::string& command) const;
  // An IPC query (get_tree, get_outputs, ...); a null value when it failed.
  Json Query(const std::string& type) const;
  // Sets the output's scale.
  bool SetScale(double scale);

  // The output as grim takes it, in device pixels.
  RgbImage Screenshot() const;

  // The compositor goes away under its clients (SIGKILL).
  void Kill();
  bool alive() { return sway_.running(); }
  const std::string& log_path() const { return log_path_; }

 private:
  void Await(const std::string& what, const std::function<bool()>& ready) const;
  std::string runtime_dir_;
  std::string log_path_;
  std::string wayland_display_;
  std::string x_display_;
  double scale_ = 1;
  ChildProcess sway_;
};

// Decodes a binary PPM (P6, maxval 255), as grim writes it.
RgbImage DecodePpm(const std::string& data);

}  // namespace e2e
