/*
 * Lets the table-making tool use the program's own locale look-up, head format and text-to-key
 * conversion, over this machine's real files.
 */
#include "platform/sdl/unix/compose_tool.h"

#include <cstdint>
#include <deque>

#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/unix/compose_choice.h"
#include "platform/sdl/unix/surroundings.h"

namespace platform::sdl {

std::optional<std::string> XlibComposeFile(const std::string& locale_dir,
                                           const std::string& locale) {
  return LocaleComposeFile(ProcessSurroundings(), locale_dir, locale);
}

std::string ComposeTableHead(const std::string& locale_dir, const std::string& compose_file,
                             std::string_view contents) {
  return ComposeSourceLines(ComposeSource{locale_dir, compose_file,
                                          static_cast<std::uint64_t>(contents.size()),
                                          ContentHash(contents)});
}

bool ProgramTypes(const std::string& utf8) {
  std::deque<Key> keys;
  // One character that yields a key is enough for true, even among others that are dropped. The
  // text ends at its first zero byte, as c_str() is read.
  AppendTextKeys(utf8.c_str(), keys);
  return !keys.empty();
}

}  // namespace platform::sdl
