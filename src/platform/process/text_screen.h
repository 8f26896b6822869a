// The text screen the program writes its few lines to ("^C", the graphics
// layer's message, the run-time error line): standard output in the
// program, a string in tests.
#pragma once

#include <string_view>

namespace platform {

class TextScreen {
 public:
  virtual ~TextScreen() = default;
  virtual void Write(std::string_view text) = 0;
};
// Null puts standard output back.
void InstallTextScreen(TextScreen* screen);
void WriteText(std::string_view text);

// Standard output, written through at once.
class StdoutTextScreen final : public TextScreen {
 public:
  void Write(std::string_view text) override;
};

}  // namespace platform
