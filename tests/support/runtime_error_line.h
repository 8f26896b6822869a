// The line a failed read leaves on standard output before the program ends
// with status 100: "Runtime error 100 at SSSS:OOOO." and a newline, the
// place given as a segment and an offset of four upper-case hex digits.
#pragma once

#include <string>

namespace testing_support {

// Whether `text` is that line and nothing else.
bool IsRuntimeErrorLine(const std::string& text);

}  // namespace testing_support
