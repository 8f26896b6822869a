// An invented machine for the choices made before SDL starts: environment
// variables and files held in maps.
#pragma once

#include <map>
#include <string>

#include "platform/sdl/unix/surroundings.h"

namespace sdl_test {

struct FakeMachine {
  std::map<std::string, std::string> variables;
  std::map<std::string, std::string> files;  // a folder is any prefix of a path

  platform::sdl::Surroundings surroundings() const {
    platform::sdl::Surroundings s;
    s.variable = [this](const std::string& name) -> std::optional<std::string> {
      const auto found = variables.find(name);
      if (found == variables.end()) return std::nullopt;
      return found->second;
    };
    s.exists = [this](const std::string& path) {
      const auto next = files.lower_bound(path);
      return next != files.end() && (next->first == path || next->first.rfind(path + "/", 0) == 0);
    };
    s.read = [this](const std::string& path, std::size_t limit) -> std::optional<std::string> {
      const auto found = files.find(path);
      if (found == files.end()) return std::nullopt;
      return found->second.substr(0, limit);
    };
    s.digest = [this](const std::string& path) -> std::optional<platform::sdl::FileDigest> {
      const auto found = files.find(path);
      if (found == files.end()) return std::nullopt;
      return platform::sdl::FileDigest{found->second.size(),
                                       platform::sdl::ContentHash(found->second)};
    };
    return s;
  }
};

}  // namespace sdl_test
