#include "platform/sdl/unix/compose_choice.h"

#include <cctype>
#include <charconv>

namespace platform::sdl {

namespace {

// Xlib's locale files are small (tens of KiB); more is not read.
constexpr std::size_t kLocaleFileLimit = 1 << 20;

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

enum class Column { kLeft, kRight };

// A look-up in one of Xlib's two-column locale files (locale.alias,
// compose.dir), read as Xlib reads them: a line holds two fields, each up
// to the next colon, with the blanks before it dropped; a line without a
// colon, a blank line and a line starting with # count for nothing; the
// first line whose field `by` is `key` gives its other field.
std::optional<std::string> LookUp(std::string_view text, std::string_view key, Column by) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::string_view fields[2];
    int count = 0;
    while (count < 2) {
      while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
      if (line.empty() || (count == 0 && line.front() == '#')) break;
      const std::size_t colon = line.find(':');
      fields[count++] = line.substr(0, colon);
      if (colon == std::string_view::npos) break;
      line.remove_prefix(colon + 1);
    }
    // A field that reached the end of the line without a colon is the
    // last; one field alone makes no entry.
    if (count != 2) continue;
    const auto [from, to] =
        by == Column::kLeft ? std::pair{fields[0], fields[1]} : std::pair{fields[1], fields[0]};
    if (from == key) return std::string(to);
  }
  return std::nullopt;
}

// Xlib's second try in locale.alias: the character set's part of the name
// in lower case and without hyphens (tr_TR.UTF-8 -> tr_TR.utf8); nothing
// when that is the name itself.
std::optional<std::string> NormalisedLocaleName(const std::string& name) {
  std::string normal;
  std::size_t i = 0;
  for (; i < name.size() && name[i] != '.' && name[i] != '@'; ++i) normal += name[i];
  for (; i < name.size(); ++i) {
    if (name[i] != '-')
      normal += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  if (normal == name) return std::nullopt;
  return normal;
}

std::optional<std::uint64_t> Number(std::string_view text, int base) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The value of the head's line "# <key> <value>".
std::optional<std::string_view> HeadValue(std::string_view head, std::string_view key) {
  const std::string prefix = "# " + std::string(key) + " ";
  for (std::size_t start = 0; start < head.size();) {
    const std::size_t end = std::min(head.find('\n', start), head.size());
    const std::string_view line = head.substr(start, end - start);
    if (line.substr(0, prefix.size()) == prefix) return line.substr(prefix.size());
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::string ComposeSourceLines(const ComposeSource& source) {
  char hash[17];
  const auto end = std::to_chars(hash, hash + 16, source.hash, 16).ptr;
  return "# locale-dir " + source.locale_dir + "\n# compose-file " + source.compose_file +
         "\n# bytes " + std::to_string(source.bytes) + "\n# hash64 " + std::string(hash, end) +
         "\n";
}

std::optional<ComposeSource> ReadComposeSource(std::string_view table_head) {
  const auto dir = HeadValue(table_head, "locale-dir");
  const auto file = HeadValue(table_head, "compose-file");
  const auto bytes = HeadValue(table_head, "bytes");
  const auto hash = HeadValue(table_head, "hash64");
  if (!dir || !file || !bytes || !hash || dir->empty() || file->empty()) return std::nullopt;
  const auto byte_count = Number(*bytes, 10);
  const auto hash_value = Number(*hash, 16);
  if (!byte_count || !hash_value) return std::nullopt;
  return ComposeSource{std::string(*dir), std::string(*file), *byte_count, *hash_value};
}

std::optional<std::string> LocaleComposeFile(const Surroundings& surroundings,
                                             const std::string& locale_dir,
                                             const std::string& locale) {
  const std::string alias_text =
      surroundings.read(locale_dir + "/locale.alias", kLocaleFileLimit).value_or("");
  std::optional<std::string> name = LookUp(alias_text, locale, Column::kLeft);
  if (!name) {
    if (const auto normal = NormalisedLocaleName(locale))
      name = LookUp(alias_text, *normal, Column::kLeft);
  }
  const auto dir_text = surroundings.read(locale_dir + "/compose.dir", kLocaleFileLimit);
  if (!dir_text) return std::nullopt;
  const auto file = LookUp(*dir_text, name.value_or(locale), Column::kRight);
  if (!file || file->empty()) return std::nullopt;
  return file->front() == '/' ? *file : locale_dir + "/" + *file;
}

std::optional<std::string> ChooseComposeTable(const Surroundings& surroundings,
                                              const LocaleInUse& locale,
                                              const std::vector<std::string>& tables) {
  // The user's own choices, which Xlib heeds before the locale's file.
  if (surroundings.variable("XCOMPOSEFILE") || surroundings.variable("XLOCALEDIR"))
    return std::nullopt;
  if (const auto home = surroundings.variable("HOME");
      home && surroundings.exists(*home + "/.XCompose")) {
    return std::nullopt;
  }
  if (const auto wayland = surroundings.variable("WAYLAND_DISPLAY"); wayland && !wayland->empty()) {
    return std::nullopt;
  }
  if (locale.codeset != "UTF-8" || locale.name.empty()) return std::nullopt;
  for (const std::string& table : tables) {
    const auto head = surroundings.read(table, kComposeHeadLimit);
    if (!head) continue;
    const auto source = ReadComposeSource(*head);
    if (!source) continue;
    if (LocaleComposeFile(surroundings, source->locale_dir, locale.name) != source->path()) {
      return std::nullopt;
    }
    if (surroundings.digest(source->path()) != FileDigest{source->bytes, source->hash})
      return std::nullopt;
    return table;
  }
  return std::nullopt;
}

}  // namespace platform::sdl
