// The window as the tool that makes the program's compose table
// (tools/generate/make_compose_table.cpp) sees it, and all it sees of it: which text
// the program types, and how the program finds Xlib's compose file of a
// locale and records it at a table's head, so that the table the tool
// writes and the program's choice of a table (compose_choice.h) agree by
// construction. Nothing here knows SDL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::sdl {

// The compose file Xlib reads for `locale` (such as en_US.UTF-8) in its
// locale folder `locale_dir`, found on this machine as Xlib finds it
// (locale.alias, then compose.dir); nothing where compose.dir names none.
std::optional<std::string> XlibComposeFile(const std::string& locale_dir,
                                           const std::string& locale);

// The comment lines at a table's head that record the file it was made
// from: `compose_file` as compose.dir names it, inside `locale_dir`, whose
// bytes are `contents`.
std::string ComposeTableHead(const std::string& locale_dir, const std::string& compose_file,
                             std::string_view contents);

// Whether the program types anything for a text input of these UTF-8
// bytes: one of code page 857's printable characters, as its keys from a
// window's text input are made.
bool ProgramTypes(const std::string& utf8);

}  // namespace platform::sdl
