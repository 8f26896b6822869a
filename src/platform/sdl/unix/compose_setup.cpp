#include "platform/sdl/unix/compose_setup.h"

#include <SDL.h>
#include <langinfo.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "platform/sdl/unix/compose_choice.h"

#ifndef SATRANC_COMPOSE_TABLE
#error "SATRANC_COMPOSE_TABLE must name the installed table, relative to the executable's folder"
#endif

namespace platform::sdl {

namespace {

// The name of the table beside the executable of a build.
constexpr const char* kBuildTable = "satranc.compose";

// The locale SDL will set around the input method's start, asked of the C
// library the same way and then put back as it was.
LocaleInUse EnvironmentLocale() {
  const char* current = std::setlocale(LC_ALL, nullptr);
  const std::string before = current != nullptr ? current : "C";
  LocaleInUse locale;
  if (std::setlocale(LC_ALL, "") != nullptr) {
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    locale.name = ctype != nullptr ? ctype : "";
    locale.codeset = nl_langinfo(CODESET);
  }
  std::setlocale(LC_ALL, before.c_str());
  return locale;
}

}  // namespace

void UseOwnComposeTable() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  const std::filesystem::path folder = executable.parent_path();
  const std::vector<std::string> tables{
      (folder / kBuildTable).string(),
      (folder / SATRANC_COMPOSE_TABLE).lexically_normal().string()};
  if (const auto table = ChooseComposeTable(ProcessSurroundings(), EnvironmentLocale(), tables)) {
    SDL_setenv("XCOMPOSEFILE", table->c_str(), 1);
  }
}

}  // namespace platform::sdl
