// What the graphics and console layers need of whatever shows the picture
// and delivers keys: an SDL window in the program, a scripted keyboard in
// tests.
#pragma once

#include <cstdint>
#include <deque>

namespace platform {

// One entry of the keyboard buffer.
struct Key {
  enum class Kind : std::uint8_t {
    Char,      // code is the character (a CP857 byte or a control code)
    Extended,  // code is the PC scan code; ReadKey gives 0, then this
    Break,     // Ctrl+Break
    Quit,      // window closed, SIGINT or SIGTERM: handled like Ctrl+Break
  };
  Kind kind = Kind::Char;
  std::uint8_t code = 0;

  static Key Char(std::uint8_t c) { return {Kind::Char, c}; }
  static Key Extended(std::uint8_t scan) { return {Kind::Extended, scan}; }
  static Key Break() { return {Kind::Break, 0}; }
  static Key Quit() { return {Kind::Quit, 0}; }
  friend bool operator==(const Key&, const Key&) = default;
};

class Display {
 public:
  virtual ~Display() = default;

  // True when a display can be opened (DetectGraph). When not, a real
  // display says why on standard error, naming what it could not open.
  virtual bool Detect() = 0;
  // Opens the window; false if that failed (InitGraph).
  virtual bool Open() = 0;
  // Closes the window (CloseGraph). Harmless when not open.
  virtual void Close() = 0;
  // Shows the whole of Screen() now.
  virtual void Show() = 0;
  // Appends the keys that have arrived, in order, to `keys`. With `wait`,
  // blocks (without using CPU) until at least one key has arrived; while
  // blocked it repaints the window from Screen() whenever needed.
  // Returns false when the connection to the display is lost.
  virtual bool ReadInput(std::deque<Key>& keys, bool wait) = 0;
};

}  // namespace platform
