// The documents that list the program's keys (the README, the manual page,
// the Windows README and --help) name every key it takes and no other: the
// line editor's keys as the console's table names them, and the keys the
// other layers answer to. Adding, dropping or renaming a key in one place
// shows here until every list says the same.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/options.h"
#include "platform/console/line_editor.h"

#ifdef SATRANC_SOURCE_DIR
namespace {

// The keys outside the line editor: the word that ends the game (the
// turn's), Ctrl+Break (the PC keyboard's, which the console answers), and
// the full-screen switch (the window's and the page's key translation).
const char* const kOtherKeys[] = {"mt", "Ctrl+Break", "F11", "Alt+Enter"};

std::set<std::string> ProgramKeys() {
  std::set<std::string> keys(std::begin(kOtherKeys), std::end(kOtherKeys));
  for (const platform::LineKey& key : platform::kLineKeys) keys.insert(key.name);
  return keys;
}

// The keys a text names, spelt as the table spells them: "Ctrl-D" and
// "Ctrl+D" alike, and Ctrl+Pause (what Ctrl+Break is on keyboards without a
// Break key) as Ctrl+Break.
std::set<std::string> KeysNamed(const std::string& text) {
  static const std::regex key(
      R"(\bCtrl[-+](?:[A-Z]\b|Break|Pause)|\bAlt[-+]Enter|\bF[0-9]{1,2}\b|\bEsc\b|\bBackspace\b|)"
      R"(\bEnter\b|\bmt\b|\bTab\b|\b(?:Home|End|Insert|Delete|PgUp|PgDn)\b)");
  std::set<std::string> named;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator();
       ++it) {
    std::string name = it->str();
    if (name.size() > 4 && name[4] == '-') name[4] = '+';
    if (name.size() > 3 && name[3] == '-') name[3] = '+';
    if (name == "Ctrl+Pause") name = "Ctrl+Break";
    named.insert(name);
  }
  return named;
}

std::string FileText(const std::string& path) {
  std::ifstream in(std::string(SATRANC_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(in) << path << " cannot be read";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(KeyListTest, EveryDocumentNamesTheKeysTheProgramTakes) {
  struct Document {
    const char* name;
    std::string text;
  };
  const Document documents[] = {
      {"README.md", FileText("README.md")},
      {"data/satranc.6", FileText("data/satranc.6")},
      {"cmake/windows/README.txt", FileText("cmake/windows/README.txt")},
      {"--help", UsageText()},
  };
  const std::set<std::string> keys = ProgramKeys();
  for (const Document& document : documents) {
    const std::set<std::string> named = KeysNamed(document.text);
    for (const std::string& key : keys) {
      EXPECT_TRUE(named.count(key)) << document.name << " does not name " << key;
    }
    for (const std::string& key : named) {
      EXPECT_TRUE(keys.count(key))
          << document.name << " names " << key << ", which the program does not take";
    }
  }
}

}  // namespace
#endif  // SATRANC_SOURCE_DIR
