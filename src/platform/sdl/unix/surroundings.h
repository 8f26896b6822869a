// What the process finds around it when it starts: its environment
// variables and the files of the machine. The choices made from them before
// SDL starts (driver_choice.h, compose_choice.h, session_bus.h) take them as
// functions, so that they can be made over an invented machine as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sdl {

struct FileDigest {
  std::uint64_t bytes = 0;
  std::uint64_t hash = 0;
  friend bool operator==(const FileDigest&, const FileDigest&) = default;
};

// A 64-bit hash of the bytes, to tell a changed file: eight bytes at a
// time, each step a bijection of the state, so that any change within one
// word always shows; quick enough (about 0.1 ms for 500 KiB) to be taken
// at every start.
std::uint64_t ContentHash(std::string_view bytes);

struct Surroundings {
  // The value of an environment variable; nothing when it is unset.
  std::function<std::optional<std::string>(const std::string& name)> variable;
  // Whether something (a file, a folder, a socket) is at the path.
  std::function<bool(const std::string& path)> exists;
  // At most `limit` bytes from the start of a file; nothing when it cannot
  // be read.
  std::function<std::optional<std::string>(const std::string& path, std::size_t limit)> read;
  // The size and ContentHash of a whole file; nothing when it cannot be read.
  std::function<std::optional<FileDigest>(const std::string& path)> digest;
};

// This process's environment and the machine's files.
Surroundings ProcessSurroundings();

}  // namespace platform::sdl
