/*
 * Fills the three functions with lambdas over the real environment and file system. They capture
 * nothing, so the result may be copied and kept, and each call looks afresh.
 */
#include "platform/sdl/surroundings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform::sdl {

Surroundings ProcessSurroundings() {
  Surroundings s;
  s.variable = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    // A variable set to nothing still yields an empty string, distinct from an unset one.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  s.exists = [](const std::string& path) {
    std::error_code error;
    // A dangling link counts too: something was put there.
    const auto type = std::filesystem::symlink_status(path, error).type();
    // The error_code overload does not throw; a failed check gives none, which counts as absent.
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
  };
  s.read = [](const std::string& path, std::size_t limit) -> std::optional<std::string> {
    // Opened at its end, so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto size = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    std::string text(std::min(size, limit), '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
  };
  return s;
}

}  // namespace platform::sdl
