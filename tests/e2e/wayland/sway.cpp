/*
 * Runs a headless sway as the test user and drives it through command-line tools. The
 * constructor's steps build on one another: directory and configuration, the process, its IPC, its
 * Wayland socket, its output, then XWayland where asked for. Display names found on the way are
 * kept in members, from which ClientEnvironment makes the environment of each tool run later.
 * Screenshot decodes what grim prints, and Query parses what swaymsg prints.
 */
#include "e2e/wayland/sway.h"

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e/wayland/test_user.h"

namespace e2e {

namespace {

// Allowed for each thing awaited, not for the whole start: with XWayland there are two waits, each
// with its own span.
constexpr milliseconds kStart{15000};

// A file that cannot be opened reads as empty, which the wait for XWayland takes as not ready yet.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A number as sway's commands take it ("1.25").
std::string Decimal(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The socket sway chose for its Wayland display, "" before it has one.
std::string WaylandSocketIn(const std::string& dir) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    const std::string name = entry.path().filename().string();
    // The lock file beside the socket, such as wayland-1.lock, begins the same way; the dot tells
    // it apart.
    if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos &&
        entry.is_socket()) {
      return name;
    }
  }
  return "";
}

}  // namespace

std::string MissingWaylandTools() {
  std::string missing;
  for (const char* tool : {"sway", "swaymsg", "grim", "wtype", "Xwayland", "xdotool", "setpriv"}) {
    if (!OnPath(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
  }
  return missing;
}

Sway::Sway(const std::string& runtime_dir, int width, int height, double scale, bool xwayland)
    : runtime_dir_(runtime_dir), log_path_(runtime_dir + "/sway.log"), scale_(scale) {
  const TestUser& user = TestUser::Get();
  ::chmod(runtime_dir_.c_str(), 0700);
  // sway runs as the test user and makes its sockets here, so the directory has to be that user's
  // before the start.
  user.Own(runtime_dir_);
  // No borders and no gaps: the one window is the whole output. XWayland
  // only where asked for, from the start, and its display written down for
  // the test (sway gives it to its own children only).
  const std::string config = runtime_dir_ + "/sway.config";
  {
    std::ofstream out(config);
    out << "default_border none\n"
           "default_floating_border none\n"
           "focus_follows_mouse no\n";
    if (xwayland) {
      // Written under another name and then renamed, so that the wait below finds either no file
      // or the whole display name, not a part of it.
      out << "xwayland force\n"
             "exec sh -c 'printf %s \"$DISPLAY\" >\"$XDG_RUNTIME_DIR/x-display.tmp\" && mv "
             "\"$XDG_RUNTIME_DIR/x-display.tmp\" \"$XDG_RUNTIME_DIR/x-display\"'\n";
    } else {
      out << "xwayland disable\n";
    }
  }
  user.Own(config);
  // WLR_HEADLESS_OUTPUTS at 0 starts sway without an output; the one create_output adds below is
  // then the first, which kOutput names.
  Environment env = ClientEnvironment();
  env.Unset("WAYLAND_DISPLAY")
      .Unset("DISPLAY")
      .Set("WLR_BACKENDS", "headless")
      .Set("WLR_LIBINPUT_NO_DEVICES", "1")
      .Set("WLR_RENDERER", "pixman")
      .Set("WLR_HEADLESS_OUTPUTS", "0");
  sway_ = ChildProcess(user.Run({"sway", "--config", config}), env, log_path_, log_path_);

  // The file test spares a swaymsg run every 20 ms while there is no socket; get_version then
  // shows that sway answers on it.
  Await("its IPC socket", [&] {
    return std::filesystem::exists(runtime_dir_ + "/ipc.sock") &&
           Tool({"swaymsg", "-t", "get_version"}).ok();
  });
  wayland_display_ = WaylandSocketIn(runtime_dir_);
  if (wayland_display_.empty()) throw std::runtime_error("sway made no Wayland socket");
  if (!Command("create_output") ||
      !Command(std::string("output ") + kOutput + " mode " + std::to_string(width) + "x" +
               std::to_string(height) + " scale " + Decimal(scale))) {
    throw std::runtime_error("sway did not make its output; see " + log_path_);
  }
  if (xwayland) {
    Await("XWayland", [&] {
      // Stored in the member before xdotool is tried, as Tool takes DISPLAY from it by way of
      // ClientEnvironment.
      x_display_ = ReadFile(runtime_dir_ + "/x-display");
      return !x_display_.empty() && Tool({"xdotool", "getdisplaygeometry"}).ok();
    });
    // Some X servers (Xwayland 24.1) give the first key typed through
    // XTEST to no client; a key of no meaning takes that place.
    if (!Tool({"xdotool", "key", "shift"}).ok()) {
      throw std::runtime_error("xdotool could not type in XWayland; see " + log_path_);
    }
  }
}

// The deadline is looked at only after ready has returned false, so ready runs at least once, and
// a slow call can itself carry the wait past the deadline.
void Sway::Await(const std::string& what, const std::function<bool()>& ready) const {
  const auto deadline = Clock::now() + kStart;
  while (!ready()) {
    if (Clock::now() >= deadline) {
      throw std::runtime_error("sway did not get " + what + " ready within " +
                               std::to_string(kStart.count()) + " ms; see " + log_path_);
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
}

Environment Sway::ClientEnvironment() const {
  Environment env;
  env.Set("XDG_RUNTIME_DIR", runtime_dir_)
      .Set("SWAYSOCK", runtime_dir_ + "/ipc.sock")
      .Set("HOME", runtime_dir_)
      .Set("LC_ALL", "C.UTF-8")
      .Unset("WAYLAND_SOCKET")
      .Unset("XAUTHORITY")
      .Unset("DBUS_SESSION_BUS_ADDRESS")
      .Unset("SDL_VIDEODRIVER")
      .Unset("XDG_SESSION_TYPE")
      .Unset("XCOMPOSEFILE");
  // An empty name means none is known (yet); the variable is then removed, so that a client does
  // not reach the display of the session the tests were started from.
  if (wayland_display_.empty()) {
    env.Unset("WAYLAND_DISPLAY");
  } else {
    env.Set("WAYLAND_DISPLAY", wayland_display_);
  }
  if (x_display_.empty()) {
    env.Unset("DISPLAY");
  } else {
    env.Set("DISPLAY", x_display_);
  }
  return env;
}

CommandResult Sway::Tool(const std::vector<std::string>& argv, milliseconds timeout) const {
  return RunCommand(TestUser::Get().Run(argv), ClientEnvironment(), timeout, log_path_);
}

ChildProcess Sway::Spawn(const std::vector<std::string>& argv) const {
  return ChildProcess(TestUser::Get().Run(argv), ClientEnvironment(), log_path_, log_path_);
}

bool Sway::Command(const std::string& command) const {
  const CommandResult r = Tool({"swaymsg", "--", command});
  return r.ok();
}

Json Sway::Query(const std::string& type) const {
  const CommandResult r = Tool({"swaymsg", "--raw", "-t", type});
  // A failed run and an answer that does not parse look the same to the caller: a null value, on
  // which further lookups give null too.
  if (!r.ok()) return {};
  try {
    return Json::Parse(r.out);
  } catch (const std::exception&) {
    return {};
  }
}

bool Sway::SetScale(double scale) {
  if (!Command(std::string("output ") + kOutput + " scale " + Decimal(scale))) return false;
  // Changed only once sway has taken the command, so after a failure scale() still gives the last
  // accepted value.
  scale_ = scale;
  return true;
}

RgbImage Sway::Screenshot() const {
  const CommandResult r = Tool({"grim", "-t", "ppm", "-o", kOutput, "-"});
  if (!r.ok()) {
    throw std::runtime_error("grim failed (" + r.status.Describe() + "); see " + log_path_);
  }
  return DecodePpm(r.out);
}

void Sway::Kill() { sway_.Kill(); }

RgbImage DecodePpm(const std::string& data) {
  std::size_t at = 0;
  // The header's four words, with comments allowed between them.
  const auto word = [&] {
    for (;;) {
      while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
      if (at < data.size() && data[at] == '#') {
        while (at < data.size() && data[at] != '\n') ++at;
        continue;
      }
      break;
    }
    const std::size_t start = at;
    while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    return data.substr(start, at - start);
  };
  if (word() != "P6") throw std::runtime_error("not a binary PPM");
  RgbImage image;
  image.width = std::atoi(word().c_str());
  image.height = std::atoi(word().c_str());
  if (word() != "255") throw std::runtime_error("PPM of another depth than 8 bits a channel");
  // Only one is skipped, because the first pixel byte may itself have the value of a space.
  ++at;  // the one white-space character before the pixels
  const std::size_t count =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (image.width <= 0 || image.height <= 0 || data.size() - at < count * 3) {
    throw std::runtime_error("PPM cut short");
  }
  image.pixels.resize(count);
  const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
  for (std::size_t i = 0; i < count; ++i, p += 3) {
    // Red goes highest: the bytes FF 80 00 become 0xFF8000.
    image.pixels[i] = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
  return image;
}

}  // namespace e2e
