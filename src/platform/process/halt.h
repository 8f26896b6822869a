// Ending the program. The layers end it themselves (graphics not open,
// Ctrl+Break, a failed read); they do so by throwing ProgramHalt, which the
// executable's main() and the tests' runner catch, so a test can observe the
// exit code and everything is cleaned up on the way out.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct ProgramHalt {
  int exit_code;
};

[[noreturn]] void Halt(int exit_code);

// The text screen: standard output in the program, a string in tests.
class TextScreen {
 public:
  virtual ~TextScreen() = default;
  virtual void Write(std::string_view text) = 0;
};
void InstallTextScreen(TextScreen* screen);
void WriteText(std::string_view text);

// Standard output, written through at once.
class StdoutTextScreen final : public TextScreen {
 public:
  void Write(std::string_view text) override;
};

}  // namespace platform
