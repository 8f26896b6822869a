// The PC keyboard's words, as the program reads them: the one vocabulary
// both window backends (the desktop's window and the browser's page) turn
// their key events into, so that they agree by construction.
//
// A key comes as a character (a code page 857 byte, or a control code), as
// an extended key with its PC scan code, or as Ctrl+Break, as the PC
// keyboard BIOS reported them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/display/seam/display.h"

namespace platform::keyboard {

// The scan codes of the keys that never make text and reach ReadKey as 0
// and then the code.
enum Scan : std::uint8_t {
  kShiftTab = 0x0F,
  kF1 = 0x3B,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,  // 0x44
  kHome = 0x47,
  kUp = 0x48,
  kPageUp = 0x49,
  kLeft = 0x4B,
  kRight = 0x4D,
  kEnd = 0x4F,
  kDown = 0x50,
  kPageDown = 0x51,
  kInsert = 0x52,
  kDelete = 0x53,
  kF12 = 0x86,  // F11 switches full screen; the program never sees it
};

// The control codes of the keys that type one.
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;

// Ctrl with a letter (of either case) types its control code, 1 for A to 26
// for Z; nothing for any other character.
std::optional<std::uint8_t> CtrlLetter(char32_t letter);

// The key a typed character gives: its CP857 byte when CP857 has it and it
// is printable; nothing otherwise (a control code would act as an editing
// key).
std::optional<Key> TextKey(char32_t character);

}  // namespace platform::keyboard
