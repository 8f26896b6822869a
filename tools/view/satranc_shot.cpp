// Runs the program without a window, on keys read from a file or standard
// input, and writes the screen as the program left it to a PNG file: when
// the keys have run out (the program waits for more) or when it ended.
//
//   satranc-shot [--scale N] [--keys FILE] [--rgb] OUT.png
//
// --rgb writes the bare pixels instead: 640x480, three bytes (R, G, B) a
// pixel, row by row, as the standard palette shows them (the browser
// tests compare a canvas with it).
//
// Each byte of the keys is one key press, typed when the program waits for
// a key; a line end is Enter. Escapes: \e Esc, \b Backspace, \xHH any byte,
// \\ a backslash, \n Enter, \B Ctrl+Break. Exit code 2 for a wrong command
// line or a bad escape, 1 when a file cannot be read or written, 3 when the
// program ended with an exit code other than 0.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/entry.h"
#include "platform/display/registry/current_display.h"
#include "platform/display/seam/display.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/process/halt.h"
#include "png_writer.h"

namespace {

int Usage() {
  std::fputs("usage: satranc-shot [--scale N] [--keys FILE] [--rgb] OUT.png\n", stderr);
  return 2;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// False, with a message on stderr, when \x is not followed by two hex
// digits.
bool TypeKeys(platform::MemoryDisplay& display, const std::string& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    char c = keys[i];
    if (c == '\\' && i + 1 < keys.size()) {
      const char e = keys[++i];
      if (e == 'e')
        c = 27;
      else if (e == 'b')
        c = 8;
      else if (e == 'n')
        c = '\n';
      else if (e == 'B') {
        display.Press(platform::Key::Break());
        continue;
      } else if (e == 'x') {
        const int high = i + 1 < keys.size() ? HexDigit(keys[i + 1]) : -1;
        const int low = i + 2 < keys.size() ? HexDigit(keys[i + 2]) : -1;
        if (high < 0 || low < 0) {
          std::fprintf(stderr,
                       "satranc-shot: bad escape at byte %zu of the keys: \\x needs two hex "
                       "digits (\\x00 to \\xFF)\n",
                       i);
          return false;
        }
        c = static_cast<char>(high * 16 + low);
        i += 2;
      } else {
        c = e;
      }
    }
    display.Type(std::string(1, c));
  }
  return true;
}

bool WriteRgb(const std::string& path, const platform::Picture& picture) {
  std::ofstream out(path, std::ios::binary);
  for (const std::uint8_t index : picture) {
    const platform::Rgb& c = platform::kPalette[index & 15];
    const char rgb[3] = {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    out.write(rgb, 3);
  }
  if (!out) std::perror(path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  int scale = 1;
  std::string keys_path;
  std::string out;
  bool rgb = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--scale" && i + 1 < argc) {
      scale = std::atoi(argv[++i]);
    } else if (arg == "--keys" && i + 1 < argc) {
      keys_path = argv[++i];
    } else if (arg == "--rgb") {
      rgb = true;
    } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
      out = arg;
    } else {
      return Usage();
    }
  }
  if (out.empty() || scale < 1 || scale > 16) return Usage();

  std::string keys;
  if (keys_path.empty()) {
    keys.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(keys_path, std::ios::binary);
    if (!in) {
      std::perror(keys_path.c_str());
      return 1;
    }
    keys.assign(std::istreambuf_iterator<char>(in), {});
  }

  platform::MemoryDisplay display;
  if (!TypeKeys(display, keys)) return 2;
  platform::InstallDisplay(&display);
  int status = 0;
  try {
    SatrancMain();
  } catch (const platform::ProgramHalt& halt) {
    std::fprintf(stderr, "satranc-shot: the program ended with exit code %d\n", halt.exit_code);
    status = halt.exit_code;
  } catch (const platform::KeysExhausted&) {
    std::fputs("satranc-shot: the program waits for a key\n", stderr);
  }
  if (!(rgb ? WriteRgb(out, platform::Screen()) : WritePng(out, platform::Screen(), scale)))
    return 1;
  return status == 0 ? 0 : 3;
}
