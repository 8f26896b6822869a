// What the process finds around it when it starts: its environment
// variables and the files of the machine. The choices made from them before
// SDL starts (x11_compose_choice.h, session_bus.h) take them as functions,
// so that they can be made over an invented machine as well.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace platform::sdl {

struct Surroundings {
  // The value of an environment variable; nothing when it is unset.
  std::function<std::optional<std::string>(const std::string& name)> variable;
  // Whether something (a file, a folder, a socket) is at the path.
  std::function<bool(const std::string& path)> exists;
  // At most `limit` bytes from the start of a file; nothing when it cannot
  // be read.
  std::function<std::optional<std::string>(const std::string& path, std::size_t limit)> read;
};

// This process's environment and the machine's files.
Surroundings ProcessSurroundings();

}  // namespace platform::sdl
