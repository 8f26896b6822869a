// Makes the program's compose table from the compose table of a locale of
// Xlib's (Debian's libx11-data): the sequences of dead keys and the Compose
// key whose result the program types, a character of code page 857.
//
//   make_compose_table LOCALE_DIR LOCALE OUTPUT
//   make_compose_table /usr/share/X11/locale en_US.UTF-8 satranc.compose
//
// The locale's file is found as Xlib finds it (locale.alias, compose.dir).
// A sequence that makes nothing the program types may still go: Xlib's
// input method takes such a sequence whole and gives its result, which the
// program drops, and without it Xlib takes the key that no longer fits as
// the end of a failed sequence, which also makes nothing. But the keys
// before it must stay a sequence's beginning: were <Multi_key> <parenleft>
// to begin none, the keys 2 4 ) after it would be typed as text. So one
// sequence through each beginning that the kept ones do not pass through
// stays as well. The head of the table records the file it comes from
// (src/platform/sdl/unix/compose_choice.h), and the program takes the table
// only where Xlib would read that very file. Of the window the tool sees
// only its face for it, src/platform/sdl/unix/compose_tool.h.
//
// Keysyms are compared by name, as the file spells them; a file that named
// one keysym in two ways would only keep a few more sequences than needed.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/unix/compose_tool.h"

namespace {

struct Sequence {
  std::string line;                 // as the file has it
  std::size_t colon = 0;            // where the keys end
  std::size_t end = 0;              // where the result ends, before a comment
  std::vector<std::string> events;  // each "[modifiers]<keysym>", blanks dropped
  std::optional<std::string> text;  // the result's string; none for a keysym alone
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "make_compose_table: " << message << "\n";
  std::exit(1);
}

// The string between the quotes at `text`, its escapes (\\ \" \ooo \xhh)
// undone.
std::string Unquote(const std::string& text, std::size_t& i, int line_number) {
  std::string value;
  for (++i; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] != '\\') {
      value += text[i];
      continue;
    }
    if (++i >= text.size()) break;
    const char c = text[i];
    if (c == 'x' || c == 'X' || (c >= '0' && c <= '7')) {
      const bool hex = c == 'x' || c == 'X';
      const std::size_t start = hex ? i + 1 : i;
      std::size_t end = start;
      while (end < text.size() && end - start < (hex ? 2u : 3u) &&
             (hex ? std::isxdigit(static_cast<unsigned char>(text[end])) != 0
                  : text[end] >= '0' && text[end] <= '7')) {
        ++end;
      }
      value += static_cast<char>(std::stoi(text.substr(start, end - start), nullptr, hex ? 16 : 8));
      i = end - 1;
    } else {
      value += c;
    }
  }
  if (i >= text.size()) Fail("line " + std::to_string(line_number) + ": a string without its end");
  ++i;
  return value;
}

std::optional<Sequence> Parse(const std::string& line, int line_number) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] == '#') return std::nullopt;
  if (line.compare(i, 7, "include") == 0) {
    Fail("line " + std::to_string(line_number) + ": includes are not followed");
  }
  Sequence sequence{line, 0, 0, {}, std::nullopt};
  std::string event;
  for (; i < line.size() && line[i] != ':'; ++i) {
    if (line[i] == ' ' || line[i] == '\t') continue;
    event += line[i];
    if (line[i] == '>') sequence.events.push_back(std::move(event)), event.clear();
  }
  if (i >= line.size() || sequence.events.empty() || !event.empty()) {
    Fail("line " + std::to_string(line_number) + ": not a compose sequence: " + line);
  }
  sequence.colon = i;
  i = line.find_first_not_of(" \t", i + 1);
  if (i != std::string::npos && line[i] == '"') sequence.text = Unquote(line, i, line_number);
  // Then a keysym, perhaps.
  i = std::min(line.find_first_not_of(" \t", i), line.size());
  if (i < line.size() && line[i] != '#') i = std::min(line.find_first_of(" \t#", i), line.size());
  while (i > 0 && (line[i - 1] == ' ' || line[i - 1] == '\t')) --i;
  sequence.end = i;
  return sequence;
}

// Whether the program types anything for the result: code page 857's
// printable characters, as its own text input makes them. A result of a
// keysym alone is kept, not being known here.
bool TypesSomething(const Sequence& sequence) {
  return !sequence.text || platform::sdl::ProgramTypes(*sequence.text);
}

// The whole file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

using Prefix = std::vector<std::string>;

void MarkBeginnings(const Sequence& sequence, std::set<Prefix>& marked) {
  for (std::size_t n = 1; n < sequence.events.size(); ++n) {
    marked.insert(Prefix(sequence.events.begin(), sequence.events.begin() + static_cast<long>(n)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_compose_table LOCALE_DIR LOCALE OUTPUT\n";
    return 2;
  }
  const std::string locale_dir = argv[1];
  const std::string locale = argv[2];
  const auto path = platform::sdl::XlibComposeFile(locale_dir, locale);
  if (!path) Fail(locale_dir + "/compose.dir names no compose file for " + locale);
  const auto contents = ReadFile(*path);
  if (!contents) Fail("cannot read " + *path);

  std::vector<Sequence> sequences;
  std::map<Prefix, int> seen;  // each sequence, to tell one defined twice
  std::istringstream lines(*contents);
  int line_number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++line_number;
    if (auto sequence = Parse(line, line_number)) {
      if (seen[sequence->events]++ != 0)
        Fail("line " + std::to_string(line_number) + ": defined twice");
      sequences.push_back(std::move(*sequence));
    }
  }
  // Every beginning of a sequence, and whether one is also a whole
  // sequence (Xlib would then keep one of the two; the file has none such).
  std::set<Prefix> beginnings;
  for (const Sequence& sequence : sequences) MarkBeginnings(sequence, beginnings);
  for (const Sequence& sequence : sequences) {
    if (beginnings.count(sequence.events) != 0) Fail("a sequence begins another: " + sequence.line);
  }

  std::vector<bool> kept(sequences.size(), false);
  std::set<Prefix> covered;
  std::size_t typing = 0;
  for (std::size_t k = 0; k < sequences.size(); ++k) {
    if (!TypesSomething(sequences[k])) continue;
    kept[k] = true;
    ++typing;
    MarkBeginnings(sequences[k], covered);
  }
  // The beginnings left, longest first, each kept by the first sequence
  // through it, which also keeps the shorter beginnings it passes.
  std::vector<Prefix> left;
  for (const Prefix& beginning : beginnings) {
    if (covered.count(beginning) == 0) left.push_back(beginning);
  }
  std::stable_sort(left.begin(), left.end(),
                   [](const Prefix& a, const Prefix& b) { return a.size() > b.size(); });
  std::size_t holding = 0;
  for (const Prefix& beginning : left) {
    if (covered.count(beginning) != 0) continue;
    for (std::size_t k = 0; k < sequences.size(); ++k) {
      const auto& events = sequences[k].events;
      if (events.size() > beginning.size() &&
          std::equal(beginning.begin(), beginning.end(), events.begin())) {
        kept[k] = true;
        ++holding;
        MarkBeginnings(sequences[k], covered);
        break;
      }
    }
  }

  if (path->compare(0, locale_dir.size() + 1, locale_dir + "/") != 0) {
    Fail(*path + " is not in " + locale_dir);
  }
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << "# satranc's compose table, made from Xlib's table for " << locale << " when the\n"
      << "# program was built (tools/generate/make_compose_table.cpp): of its " << sequences.size()
      << " sequences the\n# " << typing << " that type a character of code page 857, and "
      << holding
      << " that hold a beginning\n# of others, so that those still take all their keys (with an "
         "empty\n"
      << "# result: theirs typed nothing either).\n"
      << platform::sdl::ComposeTableHead(locale_dir, path->substr(locale_dir.size() + 1),
                                         *contents);
  // The sequences that type keep their result; those that only hold a
  // beginning get an empty one, which types nothing as theirs did, and
  // costs Xlib less to read. The comments are left out.
  for (std::size_t k = 0; k < sequences.size(); ++k) {
    if (!kept[k]) continue;
    const Sequence& sequence = sequences[k];
    if (TypesSomething(sequence)) {
      out << sequence.line.substr(0, sequence.end) << "\n";
    } else {
      out << sequence.line.substr(0, sequence.colon) << ": \"\"\n";
    }
  }
  out.close();
  if (!out) Fail(std::string("cannot write ") + argv[3]);
  return 0;
}
