// The tool that makes the program's compose table keeps what the program
// types and the beginnings that make other sequences take all their keys.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/sdl/unix/compose_choice.h"

#ifndef SATRANC_MAKE_COMPOSE_TABLE
#error "SATRANC_MAKE_COMPOSE_TABLE must name the tool"
#endif

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class MakeComposeTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "satranc-compose-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Write(dir_ / "locale.alias", "C.UTF-8:\ten_US.UTF-8\n");
    Write(dir_ / "compose.dir", "en_US.UTF-8/Compose:\ten_US.UTF-8\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The table's sequences (its comment lines left out), or "failed".
  std::string Make(const std::string& compose) {
    Write(dir_ / "en_US.UTF-8/Compose", compose);
    const std::string command = std::string(SATRANC_MAKE_COMPOSE_TABLE) + " " + dir_.string() +
                                " C.UTF-8 " + (dir_ / "table").string() + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return "failed";
    const std::string table = Read(dir_ / "table");
    head_ = table;
    std::istringstream lines(table);
    std::string sequences;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("#", 0) != 0) sequences += line + "\n";
    }
    return sequences;
  }

  fs::path dir_;
  std::string head_;
};

TEST_F(MakeComposeTableTest, KeepsWhatTheProgramTypesAndEveryBeginning) {
  const std::string compose =
      "# accents\n"
      "<dead_diaeresis> <o>\t\t: \"\xC3\xB6\"\todiaeresis # LATIN SMALL LETTER O WITH DIAERESIS\n"
      "<dead_circumflex> <a>\t\t: \"\xC3\xA2\"\tacircumflex\n"
      "<dead_circumflex> <w>\t\t: \"\xC5\xB5\"\twcircumflex # not in code page 857\n"
      "<Multi_key> <plus> <plus>\t: \"#\"\tnumbersign # a # inside the string\n"
      "<Multi_key> <parenleft> <2> <4> <parenright> : \"\xE3\x89\x94\" U3254 # CIRCLED 24\n"
      "<Multi_key> <parenleft> <2> <parenright> : \"\xE2\x91\xA1\" U2461\n"
      "<Multi_key> <parenleft> <c> <parenright> : \"\xC2\xA9\" copyright # in code page 857\n"
      "<dead_acute> <J>\t: \"J\xCC\x81\" # J and a combining accent: the J is typed\n"
      "<Multi_key> <d> : \"\x7F\" # a control code is no text\n"
      "<Multi_key> <backslash> <o> : \"\\303\\266\" # escapes\n"
      "<Multi_key> <x> <y> : Cyrillic_yeru # a keysym alone: not known, so kept\n";
  EXPECT_EQ(Make(compose),
            "<dead_diaeresis> <o>\t\t: \"\xC3\xB6\"\todiaeresis\n"
            "<dead_circumflex> <a>\t\t: \"\xC3\xA2\"\tacircumflex\n"
            "<Multi_key> <plus> <plus>\t: \"#\"\tnumbersign\n"
            // The first through <Multi_key> <parenleft> <2> <4>, which no
            // sequence that types passes; it holds <Multi_key> <parenleft>
            // <2> too.
            "<Multi_key> <parenleft> <2> <4> <parenright> : \"\"\n"
            "<Multi_key> <parenleft> <c> <parenright> : \"\xC2\xA9\" copyright\n"
            "<dead_acute> <J>\t: \"J\xCC\x81\"\n"
            "<Multi_key> <backslash> <o> : \"\\303\\266\"\n"
            "<Multi_key> <x> <y> : Cyrillic_yeru\n");
  // The last keys of ŵ, ② and the control code fit no kept sequence, and
  // Xlib takes such a key as the end of a failed sequence, which types
  // nothing, as they did.
  const auto source = platform::sdl::ReadComposeSource(head_);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->locale_dir, dir_.string());
  EXPECT_EQ(source->compose_file, "en_US.UTF-8/Compose");
  EXPECT_EQ(source->bytes, compose.size());
  EXPECT_EQ(source->hash, platform::sdl::ContentHash(compose));
}

TEST_F(MakeComposeTableTest, RefusesWhatItCannotCopyFaithfully) {
  EXPECT_EQ(Make("include \"%L\"\n"), "failed");
  EXPECT_EQ(Make("<a> <b> : \"x\"\n<a> <b> : \"y\"\n"), "failed") << "a sequence defined twice";
  EXPECT_EQ(Make("<a> : \"x\"\n<a> <b> : \"y\"\n"), "failed") << "one sequence beginning another";
  EXPECT_EQ(Make("<a> <b> \"x\"\n"), "failed") << "no colon";
}

}  // namespace
