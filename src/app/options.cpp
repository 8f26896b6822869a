// GNU-style long options: --help, --version, --fullscreen, --scale N (or
// --scale=N), and -h for --help, the first thing most people try; on
// Windows /? too, as its own programs take it. Anything else is bad usage,
// answered with one line on standard error and exit code 2, as GNU
// programs do.
#include "app/options.h"

#include <charconv>
#include <climits>
#include <string_view>
#include <system_error>

#include "app/version.h"
#include "platform/process/help_option.h"

namespace {

// The short ways of asking for the usage.
bool AsksForHelp(std::string_view arg) {
  const char* system = platform::SystemHelpOption();
  return arg == "-h" || (system != nullptr && arg == system);
}

CommandLine Bad(std::string problem) {
  CommandLine command;
  command.action = CommandLine::Action::BadUsage;
  command.problem = "satranc: " + problem + " (see 'satranc --help')";
  return command;
}

// A whole number of at least 1, digits only. A number too large for an int
// is still a scale: the window is reduced to the largest that fits anyway.
bool ParseScale(std::string_view text, int& scale) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) value = INT_MAX;
  if (value < 1) return false;
  scale = value;
  return true;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine command;
  bool options_end = false;  // after "--" every argument is a stray one
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--" && !options_end) {
      options_end = true;
      continue;
    }
    if (options_end) return Bad("unexpected argument '" + std::string(arg) + "'");
    if (AsksForHelp(arg)) {
      command.action = CommandLine::Action::Help;
      return command;
    }
    const std::size_t equals = arg.find('=');
    const bool is_option = arg.substr(0, 2) == "--" && arg.size() > 2;
    const std::string_view name = is_option ? arg.substr(0, equals) : arg;
    const bool has_value = is_option && equals != std::string_view::npos;
    if (name == "--help" || name == "--version" || name == "--fullscreen") {
      if (has_value) return Bad("option '" + std::string(name) + "' takes no value");
      if (name == "--help") command.action = CommandLine::Action::Help;
      if (name == "--version") command.action = CommandLine::Action::Version;
      if (command.action != CommandLine::Action::Play) return command;
      command.window.fullscreen = true;
    } else if (name == "--scale") {
      std::string_view value;
      if (has_value) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return Bad("option '--scale' needs a whole number of at least 1");
      }
      if (!ParseScale(value, command.window.scale)) {
        return Bad("option '--scale' needs a whole number of at least 1, not '" +
                   std::string(value) + "'");
      }
    } else if (arg.substr(0, 1) == "-" && arg.size() > 1) {
      return Bad("unknown option '" + std::string(arg) + "'");
    } else {
      return Bad("unexpected argument '" + std::string(arg) + "'");
    }
  }
  return command;
}

Answer AnswerTo(const CommandLine& command) {
  switch (command.action) {
    case CommandLine::Action::Help: return {0, UsageText(), ""};
    case CommandLine::Action::Version: return {0, VersionText(), ""};
    case CommandLine::Action::BadUsage:
    case CommandLine::Action::Play: break;
  }
  return {2, "", command.problem + "\n"};
}

std::string VersionText() { return "satranc " SATRANC_VERSION "\n"; }

std::string UsageText() {
  return R"(Usage: satranc [OPTION]...
A chess board for two players sharing one keyboard: each types the square
of the piece to move and then its target square. Without options the
window opens at the largest whole scale that fits the screen.

Options:
  --fullscreen   start in full screen
  --scale N      open the window at N times 640x480 (a whole number, 1 or
                 more); a scale too large for the screen is reduced to the
                 largest that fits. The window can still be resized.
  -h, --help     show this help and exit
  --version      show the version and exit

Keys:
  any key              leaves the first panel
  a letter and digit   a square, such as e7, in the green box; Enter
                       takes it (first the piece's square, then the target)
  mt, Enter            in a player's first box ends the game
  Backspace, Ctrl+S    removes the last character
  Esc, Ctrl+A          removes the whole line
  Ctrl+D, Ctrl+F       bring back characters of the line typed before
  F11, Alt+Enter       switch full screen on and off
  Ctrl+Break           ends the program at once, as closing the window does

Exit status:
  0    the game ended
  1    no display to open the window on
  2    bad usage
  255  Ctrl+Break, or the window was closed
)";
}
