// The documents that list the program's keys (the README, the manual page,
// the Windows README and --help) name every key it takes and no other: the
// keys of the two tables of the PC keyboard's words, the line editor's and
// the others (platform/display/keys/). Adding, dropping or renaming a key in
// a table or a document shows here until every list says the same; the
// window's and the page's key tests run the same tables through their
// translations. The key fuzzer's dictionary has a token for each key that
// reaches the program, so that a new key is fuzzed from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz/key_script.h"
#include "support/table_keys.h"

#ifdef SATRANC_SOURCE_DIR
namespace {

std::set<std::string> ProgramKeys() {
  std::set<std::string> keys;
  for (const testing_support::TableKey& key : testing_support::TableKeys()) keys.insert(key.name);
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

// The keys each token of the fuzzer's dictionary types (a libFuzzer
// dictionary: `name="bytes"` lines with \xNN escapes, read as the fuzzer's
// key script reads its input).
std::vector<std::vector<platform::Key>> DictionaryKeys(const std::string& text) {
  std::vector<std::vector<platform::Key>> tokens;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t open = line.find('"');
    if (line.empty() || line[0] == '#' || open == std::string::npos) continue;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = open + 1; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && line[i + 1] == 'x') {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
        i += 3;
      } else {
        if (line[i] == '\\') ++i;
        bytes.push_back(static_cast<std::uint8_t>(line[i]));
      }
    }
    std::vector<platform::Key> keys;
    for (const auto& batch : fuzz_keys::KeyScriptReader(bytes.data(), bytes.size()).ReadAll()) {
      keys.insert(keys.end(), batch.keys.begin(), batch.keys.end());
    }
    tokens.push_back(keys);
  }
  return tokens;
}

TEST(KeyListTest, TheFuzzersDictionaryTypesEveryKeyTheProgramTakes) {
  const auto tokens = DictionaryKeys(FileText("tests/fuzz/keys.dict"));
  for (const testing_support::TableKey& key : testing_support::TableKeys()) {
    if (key.full_screen) continue;  // the program never sees it
    const bool typed = std::any_of(tokens.begin(), tokens.end(), [&](const auto& token) {
      return token.size() >= key.keys.size() &&
             std::equal(key.keys.begin(), key.keys.end(), token.begin());  // it, and maybe more
    });
    EXPECT_TRUE(typed) << "tests/fuzz/keys.dict has no token for " << key.name;
  }
}

}  // namespace
#endif  // SATRANC_SOURCE_DIR
