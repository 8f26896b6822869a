// Dead keys and the Compose key in the real window. The program reads a
// compose table of its own, cut to what it types (cmake/compose_table.cmake);
// every sequence must give what the locale's whole table gives, which is
// what the program reads where the user names it (XCOMPOSEFILE). So each
// layout runs both ways, and each time the window must show the picture of
// the letters typed as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "e2e/running_program.h"
#include "e2e/window_test.h"

namespace e2e {
namespace {

constexpr const char* kLocaleComposeFile = "/usr/share/X11/locale/en_US.UTF-8/Compose";

class ComposedInputTest : public WindowTest,
                          public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(ComposedInputTest, GivesTheLettersAsTypedAndNothingOutsideCodePage857) {
  const auto [layout, own_table] = GetParam();
  if (!std::filesystem::exists(kLocaleComposeFile)) GTEST_SKIP() << "no " << kLocaleComposeFile;
  // The Menu key is the Compose key; AltGr stays the layouts' own.
  ProgramOptions options = WithLayout(std::string(layout) + " -option compose:menu");
  options.environment = {
      {"XCOMPOSEFILE", own_table ? std::nullopt : std::optional(kLocaleComposeFile)},
      {"XLOCALEDIR", std::nullopt}};
  RunningProgram s(options);
  ASSERT_TRUE(s.StartAtTheBoard());

  const struct {
    const char* what;
    std::vector<const char*> keys;  // xdotool key names
    const char* cp857;              // what the program should get
  } sequences[] = {
      {"dead diaeresis + o", {"dead_diaeresis", "o"}, "\x94"},                      // ö
      {"dead circumflex + a", {"dead_circumflex", "a"}, "\x83"},                    // â
      {"dead acute + E", {"dead_acute", "E"}, "\x90"},                              // É
      {"Compose , c", {"Multi_key", "comma", "c"}, "\x87"},                         // ç
      {"Compose U g", {"Multi_key", "U", "g"}, "\xA7"},                             // ğ
      {"Compose i .", {"Multi_key", "i", "period"}, "\x8D"},                        // ı
      {"dead circumflex + w: not in code page 857", {"dead_circumflex", "w"}, ""},  // ŵ
      // ㉔ is not either; the five keys are taken as one sequence, so none
      // of 2 4 ) is typed.
      {"Compose ( 2 4 )", {"Multi_key", "parenleft", "2", "4", "parenright"}, ""},
      {"then a letter as it is", {"x"}, "x"},
  };
  for (const auto& sequence : sequences) {
    for (std::size_t i = 0; i < sequence.keys.size(); ++i) {
      s.Press(sequence.keys[i], i + 1 == sequence.keys.size() ? sequence.cp857 : "");
    }
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << sequence.what;
  }
  s.Press("Escape", "\x1b");
  // The Turkish letters typed by their keys, as before.
  const struct {
    const char* utf8;
    const char* cp857;
  } letters[] = {
      {"\xC3\xA7", "\x87"}, {"\xC5\x9F", "\x9F"}, {"\xC4\x9F", "\xA7"}, {"\xC4\xB1", "\x8D"},
      {"\xC4\xB0", "\x98"}, {"\xC3\xB6", "\x94"}, {"\xC3\x9C", "\x9A"},
  };
  for (const auto& letter : letters) s.TypeCharacter(letter.utf8, letter.cp857);
  ASSERT_TRUE(s.ShowsInMemoryPicture()) << "the Turkish letters";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ComposedInputTest,
                         ::testing::Combine(::testing::Values("tr", "tr f", "us intl"),
                                            ::testing::Bool()),
                         [](const auto& test) {
                           std::string name = std::get<0>(test.param);
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name +
                                  (std::get<1>(test.param) ? "_OwnTable" : "_LocalesWholeTable");
                         });

}  // namespace
}  // namespace e2e
