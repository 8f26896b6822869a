/*
 * Plays a queue of key batches back to the program, one batch per blocking ReadInput. The typing
 * methods only append to the queue, so their call order is the order of arrival. Once the
 * connection is lost it stays lost, even after another Open.
 */
#include "platform/display/memory/memory_display.h"

#include <cstdint>
#include <utility>

namespace platform {

Key MemoryDisplay::KeyFor(char c) {
  if (c == '\n' || c == '\r') return Key::Char(13);
  return Key::Char(static_cast<std::uint8_t>(c));
}

void MemoryDisplay::Type(std::string_view keys) {
  for (const char c : keys) script_.push_back({{KeyFor(c)}, false});
}

void MemoryDisplay::Press(Key key) { script_.push_back({{key}, false}); }

void MemoryDisplay::TypeAhead(std::string_view keys) {
  Batch batch;
  for (const char c : keys) batch.keys.push_back(KeyFor(c));
  script_.push_back(std::move(batch));
}

void MemoryDisplay::TypeAhead(std::vector<Key> keys) {
  script_.push_back({std::move(keys), false});
}

void MemoryDisplay::LoseConnection() { script_.push_back({{}, true}); }

bool MemoryDisplay::Open() {
  if (!available_) return false;
  open_ = true;
  return true;
}

bool MemoryDisplay::ReadInput(std::deque<Key>& keys, bool wait) {
  if (lost_) return false;
  if (!wait) return true;  // nothing arrives while the program is busy
  ++waits_;
  // Runs before the script is checked, so the callback can still add keys that this same wait
  // delivers.
  if (on_wait) on_wait();
  if (script_.empty()) throw KeysExhausted{};
  Batch batch = std::move(script_.front());
  script_.pop_front();
  // Sticky: later calls fail at the top, before counting a wait or touching the script.
  if (batch.lose_connection) {
    lost_ = true;
    return false;
  }
  keys.insert(keys.end(), batch.keys.begin(), batch.keys.end());
  return true;
}

}  // namespace platform
