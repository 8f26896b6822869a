// Every key of the PC keyboard's two tables (platform/display/keys/), with
// what a backend's key translation must make of it, so that the window's
// and the page's key tests run the same list: a key dropped from a
// translation, or a key of a table the translation does not know, shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/keys/command_keys.h"
#include "platform/display/keys/line_keys.h"
#include "platform/display/seam/display.h"

namespace testing_support {

struct TableKey {
  std::string name;                 // as the documents name it
  bool typed = false;               // a word, typed as its letters (text)
  bool full_screen = false;         // the backend's own switch: no key for the program
  std::vector<platform::Key> keys;  // what the program gets
};

inline std::vector<TableKey> TableKeys() {
  using namespace platform::keyboard;
  std::vector<TableKey> keys;
  for (const LineKey& key : kLineKeys) {
    keys.push_back({key.name, false, false, {platform::Key::Char(key.code)}});
  }
  for (const CommandKey& key : kCommandKeys) {
    TableKey each{
        key.name, key.does == KeyDoes::EndGame, key.does == KeyDoes::SwitchFullScreen, {}};
    if (each.typed) {
      for (const char c : each.name) {
        each.keys.push_back(platform::Key::Char(static_cast<std::uint8_t>(c)));
      }
    } else if (key.does == KeyDoes::EndProgram) {
      each.keys.push_back(platform::Key::Break());
    }
    keys.push_back(each);
  }
  return keys;
}

}  // namespace testing_support
