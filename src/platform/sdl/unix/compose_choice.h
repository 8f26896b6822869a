// Which compose table Xlib is to read for this program.
//
// When SDL opens the X display it opens Xlib's input method, which reads
// the locale's compose table: every sequence of dead keys and the Compose
// key that makes a character. For UTF-8 locales that is one file of some
// 5,700 sequences, and reading it is the largest part of SDL's start
// (about 11 ms). The program types only the characters of code page 857, so
// its build makes a table of just the sequences it needs
// (tools/generate/make_compose_table.cpp), and where the user has made no choice of
// their own the program points Xlib at that table (XCOMPOSEFILE). The
// table records the file it was made from, so that it is taken only where
// Xlib would read that very file: a machine with another version of it, or
// a user with a table of their own, keeps what Xlib would do anyway.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/unix/surroundings.h"

namespace platform::sdl {

// The file a table was made from, as written at its head.
struct ComposeSource {
  std::string locale_dir;    // Xlib's locale folder, /usr/share/X11/locale
  std::string compose_file;  // as compose.dir names it: en_US.UTF-8/Compose
  std::uint64_t bytes = 0;
  std::uint64_t hash = 0;  // ContentHash of its bytes
  std::string path() const { return locale_dir + "/" + compose_file; }
  friend bool operator==(const ComposeSource&, const ComposeSource&) = default;
};

// The comment lines that record `source` at a table's head, and the source
// read back from them (nothing when they are missing or malformed).
std::string ComposeSourceLines(const ComposeSource& source);
std::optional<ComposeSource> ReadComposeSource(std::string_view table_head);

// Where the table's head ends at the latest; what follows is not looked at.
inline constexpr std::size_t kComposeHeadLimit = 4096;

// The compose file Xlib reads for the C library's locale `locale` (its
// LC_CTYPE name, such as tr_TR.UTF-8), found as Xlib finds it: the name
// through locale.alias, then compose.dir, in `locale_dir`. The path, or
// nothing where compose.dir names none.
std::optional<std::string> LocaleComposeFile(const Surroundings& surroundings,
                                             const std::string& locale_dir,
                                             const std::string& locale);

// The locale that SDL sets while it opens the input method (the
// environment's: setlocale(LC_ALL, "")): its LC_CTYPE name and character
// set; both empty when the environment names a locale that is not there.
struct LocaleInUse {
  std::string name;
  std::string codeset;
};

// The table to point XCOMPOSEFILE at, or nothing to leave Xlib's choice as
// it is: the first of `tables` that can be read, where XCOMPOSEFILE and
// XLOCALEDIR are unset, there is no ~/.XCompose, the window goes to X11
// alone (no WAYLAND_DISPLAY, whose toolkit reads XCOMPOSEFILE too), the
// locale is a UTF-8 one, and its compose file is the one the table was
// made from, unchanged.
std::optional<std::string> ChooseComposeTable(const Surroundings& surroundings,
                                              const LocaleInUse& locale,
                                              const std::vector<std::string>& tables);

}  // namespace platform::sdl
