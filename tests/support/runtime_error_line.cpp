// The pattern lives here alone: <regex> is slow to compile, and every test
// file that names it pays for that.
#include "support/runtime_error_line.h"

#include <regex>

namespace testing_support {

bool IsRuntimeErrorLine(const std::string& text) {
  static const std::regex line("Runtime error 100 at [0-9A-F]{4}:[0-9A-F]{4}\\.\n");
  return std::regex_match(text, line);
}

}  // namespace testing_support
