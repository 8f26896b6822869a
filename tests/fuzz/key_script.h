// How the key fuzzer reads its input: every byte is a key as typed on the
// keyboard, except the escape byte 0xFF, which starts one of the events a
// plain byte cannot name. So a seed is mostly readable text ("k", "e7\n",
// "e5\n", ...) and the mutator's byte changes become typing mistakes.
//
//   0x0A, 0x0D      Enter
//   0xFF 0xFF       the character 0xFF
//   0xFF 'x' s      an extended key with scan code s (F1, an arrow, ...)
//   0xFF 'b'        Ctrl+Break
//   0xFF 'q'        the window closed
//   0xFF 'l'        the connection to the display lost
//   0xFF 'r' n c    the character c typed n + 1 times, one key at a time
//   0xFF 't' n      the next n keys typed ahead: they arrive together while
//                   the program is busy (inside a batch, 't' and 'l' end it)
//   0xFF other      that byte as a character
//   any other byte  that character: CP857 letters, digits, and the control
//                   codes, those of the line editor's keys
//                   (platform/display/keys/line_keys.h) and Ctrl-Z among
//                   them
//
// keys.dict has a token for each key the program takes (a test checks it
// against the tables of platform/display/keys/).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/seam/display.h"
#include "platform/display/memory/memory_display.h"

namespace fuzz_keys {

// A bound on the keys of one input, so that every input ends: when the
// script runs out the program is left waiting, and the run is over.
constexpr std::size_t kMaxKeys = 4096;

// One arrival of keys at one of the program's waits.
struct Batch {
  std::vector<platform::Key> keys;
  bool lose_connection = false;
};

class KeyScriptReader {
 public:
  KeyScriptReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::vector<Batch> ReadAll() {
    std::vector<Batch> script;
    while (pos_ < size_ && keys_ < kMaxKeys) {
      const std::uint8_t b = data_[pos_++];
      if (b != 0xFF) {
        Add(script, {platform::MemoryDisplay::KeyFor(static_cast<char>(b))});
        continue;
      }
      const std::uint8_t op = Next();
      switch (op) {
        case 't': {
          Batch batch;
          ReadBatch(Next(), batch.keys);
          keys_ += batch.keys.size();
          if (!batch.keys.empty()) script.push_back(std::move(batch));
          break;
        }
        case 'l': script.push_back({{}, true}); break;
        default: {
          std::vector<platform::Key> keys;
          ReadSpecial(op, keys);
          for (const platform::Key& key : keys) Add(script, {key});
          break;
        }
      }
    }
    return script;
  }

 private:
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0xFF; }

  void Add(std::vector<Batch>& script, std::vector<platform::Key> keys) {
    keys_ += keys.size();
    script.push_back({std::move(keys), false});
  }

  // The keys of one escape other than a batch or a lost connection.
  void ReadSpecial(std::uint8_t op, std::vector<platform::Key>& keys) {
    switch (op) {
      case 'x': keys.push_back(platform::Key::Extended(Next())); break;
      case 'b': keys.push_back(platform::Key::Break()); break;
      case 'q': keys.push_back(platform::Key::Quit()); break;
      case 'r': {
        const std::size_t n = std::size_t{Next()} + 1;
        const platform::Key key = platform::MemoryDisplay::KeyFor(static_cast<char>(Next()));
        const std::size_t room = kMaxKeys - std::min(kMaxKeys, keys_ + keys.size());
        keys.insert(keys.end(), std::min(n, room), key);
        break;
      }
      default: keys.push_back(platform::MemoryDisplay::KeyFor(static_cast<char>(op))); break;
    }
  }

  void ReadBatch(std::size_t count, std::vector<platform::Key>& keys) {
    for (std::size_t i = 0; i < count && pos_ < size_ && keys_ + keys.size() < kMaxKeys; ++i) {
      const std::uint8_t b = data_[pos_];
      if (b != 0xFF) {
        ++pos_;
        keys.push_back(platform::MemoryDisplay::KeyFor(static_cast<char>(b)));
        continue;
      }
      const std::uint8_t op = pos_ + 1 < size_ ? data_[pos_ + 1] : 0xFF;
      if (op == 't' || op == 'l') return;  // read again by ReadAll
      pos_ += 2;
      ReadSpecial(op, keys);
    }
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  std::size_t keys_ = 0;
};

}  // namespace fuzz_keys
