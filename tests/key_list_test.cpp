// The documents that list the program's keys (the README, the manual page,
// the Windows README and --help) name every key it takes and no other: the
// keys of the two tables of the PC keyboard's words, the line editor's and
// the others (platform/display/keys/). Adding, dropping or renaming a key in
// a table or a document shows here until every list says the same; the
// window's and the page's key tests run the same tables through their
// translations.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/options.h"
#include "platform/display/keys/command_keys.h"
#include "platform/display/keys/line_keys.h"

#ifdef SATRANC_SOURCE_DIR
namespace {

std::set<std::string> ProgramKeys() {
  std::set<std::string> keys;
  for (const auto& key : platform::keyboard::kLineKeys) keys.insert(key.name);
  for (const auto& key : platform::keyboard::kCommandKeys) keys.insert(key.name);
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
