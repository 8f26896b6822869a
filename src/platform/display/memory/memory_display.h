// A display with no window and a scripted keyboard, for tests and tools.
// Keys are typed "by a person who waits for the program": each scripted
// batch arrives only when the program blocks waiting for a key, so a key
// test that does not wait (KeyPressed) sees only what was typed ahead.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/display/seam/display.h"

namespace platform {

// Thrown by a blocking read once the script has run out: the program was
// left waiting for a key.
struct KeysExhausted {};

class MemoryDisplay final : public Display {
 public:
  explicit MemoryDisplay(bool available = true) : available_(available) {}

  // Each key arrives on its own at one of the program's waits. '\n' and
  // '\r' stand for Enter.
  void Type(std::string_view keys);
  void Press(Key key);
  // These keys arrive together at the program's next wait, as keys typed
  // while it was busy.
  void TypeAhead(std::string_view keys);
  void TypeAhead(std::vector<Key> keys);
  // At that point of the script the connection to the display is lost.
  void LoseConnection();

  // Called at every blocking wait, before the next batch arrives.
  std::function<void()> on_wait;

  bool is_open() const { return open_; }
  std::size_t shows() const { return shows_; }
  std::size_t waits() const { return waits_; }
  bool script_empty() const { return script_.empty(); }

  bool Detect() override { return available_; }
  bool Open() override;
  void Close() override { open_ = false; }
  void Show() override { ++shows_; }
  bool ReadInput(std::deque<Key>& keys, bool wait) override;

  static Key KeyFor(char c);

 private:
  struct Batch {
    std::vector<Key> keys;
    bool lose_connection = false;
  };
  bool available_;
  bool open_ = false;
  bool lost_ = false;
  std::size_t shows_ = 0;
  std::size_t waits_ = 0;
  std::deque<Batch> script_;
};

}  // namespace platform
