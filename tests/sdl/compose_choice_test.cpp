// The program's compose table is taken only where Xlib would read the very
// file it was made from and the user has chosen nothing else; the locale's
// compose file is found as Xlib finds it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/unix/compose_choice.h"
#include "sdl/fake_machine.h"

namespace {

using platform::sdl::ChooseComposeTable;
using platform::sdl::ComposeSource;
using platform::sdl::LocaleComposeFile;
using platform::sdl::LocaleInUse;

// The invented machine's files are laid under this folder, and the last test looks into the real
// folder of the same name where there is one.
const std::string kDir = "/usr/share/X11/locale";
// The whole of the invented locale's compose file, 39 bytes with the o-diaeresis as two bytes of
// UTF-8. The table's record is worked out from it, so the cases below can part the two by altering
// either.
const std::string kSource = "<dead_diaeresis> <o> : \"\xC3\xB6\" odiaeresis\n";
const std::string kTable = "/opt/satranc/share/satranc/compose";

// As Debian's files are: a first half without colons, which Xlib passes
// over, then the entries proper.
const std::string kAlias =
    "# comment: C.UTF-8: de_DE.UTF-8\n"
    "C.UTF-8\t\t\tfr_FR.UTF-8\n"
    "C.UTF-8:\t\ten_US.UTF-8\n"
    "tr_TR.utf8:\t\ttr_TR.UTF-8\n"
    "el_GR:\t\tel_GR.ISO8859-7\n";
// Lines that must not count stand among the ones that do: one without a colon, one of blanks only
// and one commented out. en_US.UTF-8 and tr_TR.UTF-8 have their right entry first among those with
// a colon; the second one for en_US.UTF-8 names the Greek file, so a search that took the last
// match would give the wrong answer.
const std::string kComposeDir =
    "en_US.UTF-8/Compose\t\ttr_TR.UTF-8\n"
    "   \n"
    "#el_GR.UTF-8/Compose:\ten_US.UTF-8\n"
    "en_US.UTF-8/Compose:\t\ten_US.UTF-8\n"
    "el_GR.UTF-8/Compose:\t\ten_US.UTF-8\n"
    "en_US.UTF-8/Compose:\t\ttr_TR.UTF-8\n"
    "el_GR.UTF-8/Compose:\t\tel_GR.UTF-8\n"
    "/opt/greek/Compose:\t\tel_CY.UTF-8\n";

// The record a table made from these contents would carry: the locale folder, the file's path
// within it, its size in bytes and its hash.
ComposeSource SourceOf(const std::string& contents) {
  return {kDir, "en_US.UTF-8/Compose", contents.size(), platform::sdl::ContentHash(contents)};
}

// A machine where the table is to be taken: a UTF-8 locale, nothing chosen.
sdl_test::FakeMachine Machine() {
  sdl_test::FakeMachine machine;
  machine.variables = {{"HOME", "/home/ayse"}, {"DISPLAY", ":0"}, {"LANG", "tr_TR.UTF-8"}};
  machine.files[kDir + "/locale.alias"] = kAlias;
  machine.files[kDir + "/compose.dir"] = kComposeDir;
  machine.files[kDir + "/en_US.UTF-8/Compose"] = kSource;
  // The record comes from the same text as the locale's file above, so size and hash agree until a
  // case changes one of them. It follows another comment line, so it has to be found below the
  // table's first line.
  machine.files[kTable] = "# the program's table\n" +
                          platform::sdl::ComposeSourceLines(SourceOf(kSource)) + "<a> : \"a\"\n";
  return machine;
}

const LocaleInUse kTurkish{"tr_TR.UTF-8", "UTF-8"};

TEST(ComposeChoiceTest, TheLocalesFileAsXlibFindsIt) {
  sdl_test::FakeMachine machine = Machine();
  // Asks for the surroundings afresh at each call and holds the machine by reference, so that the
  // erasure of compose.dir further down is seen. "none" stands for no file found.
  const auto file = [&](const std::string& locale) {
    return LocaleComposeFile(machine.surroundings(), kDir, locale).value_or("none");
  };
  const std::string us = kDir + "/en_US.UTF-8/Compose";
  EXPECT_EQ(file("tr_TR.UTF-8"), us) << "by compose.dir's first entry with a colon";
  EXPECT_EQ(file("C.UTF-8"), us) << "through its alias, not the line without a colon";
  EXPECT_EQ(file("tr_TR.utf8"), us) << "an alias to tr_TR.UTF-8";
  EXPECT_EQ(file("tr_TR.UTF8"), us) << "the name lower-cased after the dot finds the alias";
  EXPECT_EQ(file("el_GR.UTF-8"), kDir + "/el_GR.UTF-8/Compose");
  EXPECT_EQ(file("el_CY.UTF-8"), "/opt/greek/Compose") << "compose.dir may name a whole path";
  EXPECT_EQ(file("el_GR"), "none") << "its alias el_GR.ISO8859-7 has no entry";
  EXPECT_EQ(file("xx_XX.UTF-8"), "none");
  // The aliases are still there, but without compose.dir no locale leads to a file.
  machine.files.erase(kDir + "/compose.dir");
  EXPECT_EQ(file("tr_TR.UTF-8"), "none");
}

TEST(ComposeChoiceTest, TheSourceRecordedAtTheTablesHeadReadsBack) {
  const ComposeSource source = SourceOf(kSource);
  EXPECT_EQ(platform::sdl::ReadComposeSource("# made by hand\n" +
                                             platform::sdl::ComposeSourceLines(source)),
            source);
  std::string damaged = platform::sdl::ComposeSourceLines(source);
  // "# bytes " is 8 characters long, so this overwrites the first digit of the size. A record with
  // an unreadable number must count as no record, not as a size of some other value.
  damaged.replace(damaged.find("# bytes ") + 8, 1, "x");
  EXPECT_FALSE(platform::sdl::ReadComposeSource(damaged));
  EXPECT_FALSE(platform::sdl::ReadComposeSource("<a> : \"a\"\n"));
  // The same bytes in another order: the size cannot tell these apart, so the hash has to.
  EXPECT_NE(platform::sdl::ContentHash("ab"), platform::sdl::ContentHash("ba"));
}

TEST(ComposeChoiceTest, TakenWhereTheUserHasChosenNothingAndTheSourceIsTheLocales) {
  const std::vector<std::string> tables{"/build/satranc.compose", kTable};
  // The build's table does not exist on this machine, so the second path is the one found. The
  // surroundings point back into the temporary machine, which lives until the end of this
  // statement; kept in a variable, they would outlast it.
  EXPECT_EQ(ChooseComposeTable(Machine().surroundings(), kTurkish, tables), kTable);
  EXPECT_EQ(ChooseComposeTable(Machine().surroundings(), {"C.UTF-8", "UTF-8"}, tables), kTable);

  // Each case spoils one thing in a setting that was just shown to succeed, so a refusal can only
  // come from that one thing. Changing the 'd' at index 1 to 'D' leaves 39 bytes, which only the
  // hash gives away, while the added "#\n" makes them 41.
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing; they reach kDir and kTable
    // because those are at namespace scope.
    void (*spoil)(sdl_test::FakeMachine&, LocaleInUse&);
  } spoilers[] = {
      {"XCOMPOSEFILE set", [](auto& m, auto&) { m.variables["XCOMPOSEFILE"] = "/home/ayse/mine"; }},
      {"XCOMPOSEFILE set empty", [](auto& m, auto&) { m.variables["XCOMPOSEFILE"] = ""; }},
      {"XLOCALEDIR set", [](auto& m, auto&) { m.variables["XLOCALEDIR"] = "/home/ayse/locale"; }},
      {"a ~/.XCompose",
       [](auto& m, auto&) { m.files["/home/ayse/.XCompose"] = "include \"%L\"\n"; }},
      {"a Wayland display too",
       [](auto& m, auto&) { m.variables["WAYLAND_DISPLAY"] = "wayland-0"; }},
      {"a locale of 8 bits",
       [](auto&, auto& l) {
         l = {"tr_TR.ISO-8859-9", "ISO-8859-9"};
       }},
      {"a locale that is not installed",
       [](auto&, auto& l) {
         l = {"", ""};
       }},
      {"a locale with a compose file of its own",
       [](auto&, auto& l) {
         l = {"el_GR.UTF-8", "UTF-8"};
       }},
      {"the source changed, not its size",
       [](auto& m, auto&) { m.files[kDir + "/en_US.UTF-8/Compose"][1] = 'D'; }},
      {"the source grew", [](auto& m, auto&) { m.files[kDir + "/en_US.UTF-8/Compose"] += "#\n"; }},
      {"the source is gone", [](auto& m, auto&) { m.files.erase(kDir + "/en_US.UTF-8/Compose"); }},
      {"no table", [](auto& m, auto&) { m.files.erase(kTable); }},
      {"a table without its source's record",
       [](auto& m, auto&) { m.files[kTable] = "<a> : \"a\"\n"; }},
  };
  for (const auto& spoiler : spoilers) {
    // A new machine and locale for each case, or the changes would pile up and a later case could
    // pass because of an earlier one.
    sdl_test::FakeMachine machine = Machine();
    LocaleInUse locale = kTurkish;
    spoiler.spoil(machine, locale);
    EXPECT_EQ(ChooseComposeTable(machine.surroundings(), locale, tables), std::nullopt)
        << spoiler.what;
  }

  // The first table there is counts: the build's, beside the executable.
  sdl_test::FakeMachine machine = Machine();
  // Both tables now hold the same text and either would do, so only the order of the list decides.
  machine.files["/build/satranc.compose"] = machine.files[kTable];
  EXPECT_EQ(ChooseComposeTable(machine.surroundings(), kTurkish, tables), "/build/satranc.compose");
}

// Debian's own files, where they are installed: every UTF-8 locale the
// program's users are likely to have shares the one file.
TEST(ComposeChoiceTest, DebiansUtf8LocalesShareOneComposeFile) {
  if (!std::filesystem::exists(kDir + "/compose.dir")) GTEST_SKIP() << "no " << kDir;
  const auto machine = platform::sdl::ProcessSurroundings();
  for (const char* locale :
       {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8", "tr_TR.UTF-8", "de_DE.UTF-8"}) {
    EXPECT_EQ(LocaleComposeFile(machine, kDir, locale), kDir + "/en_US.UTF-8/Compose") << locale;
  }
  EXPECT_EQ(LocaleComposeFile(machine, kDir, "el_GR.UTF-8"), kDir + "/el_GR.UTF-8/Compose");
  // An 8-bit locale has its file found like any other; it is ChooseComposeTable that turns such a
  // locale down.
  EXPECT_EQ(LocaleComposeFile(machine, kDir, "tr_TR.ISO8859-9"), kDir + "/iso8859-9/Compose");
}

}  // namespace
