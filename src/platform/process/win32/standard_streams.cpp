// Windows: the program is a windowed one, so that a double-click opens only
// the game; it has no console of its own, and its standard streams start
// closed unless it was given handles (a file or pipe, or Wine's terminal).
// Closed ones are opened on the console it was started from, if any, else
// they stay closed and the output goes nowhere. Lines end in "\n" alone,
// as on every other system.
#include "platform/process/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace platform {

namespace {

bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// `had_handle`: as the program was started, before any console was
// attached (which gives the process new standard handles but leaves the C
// streams as they were set up at start).
void Reopen(bool had_handle, std::FILE* stream) {
  if (!had_handle && std::freopen("CONOUT$", "w", stream) == nullptr) return;
  _setmode(_fileno(stream), _O_BINARY);
}

}  // namespace

void OpenClosedStandardStreams() {
  const bool output = HasHandle(STD_OUTPUT_HANDLE);
  const bool errors = HasHandle(STD_ERROR_HANDLE);
  if (!output || !errors) AttachConsole(ATTACH_PARENT_PROCESS);
  Reopen(output, stdout);
  Reopen(errors, stderr);
}

}  // namespace platform
