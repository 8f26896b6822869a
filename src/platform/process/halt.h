// Ending the program. The layers end it themselves (graphics not open,
// Ctrl+Break, a failed read); they do so by throwing ProgramHalt, which the
// executable's main() and the tests' runner catch, so a test can observe the
// exit code and everything is cleaned up on the way out.
#pragma once

namespace platform {

struct ProgramHalt {
  int exit_code;
};

[[noreturn]] void Halt(int exit_code);

}  // namespace platform
