// Runs the whole program on the in-memory platform and watches its
// prompts: at every wait for a key it notes which input box a fresh prompt
// has just been drawn for.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/board.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"

namespace testing_support {

// The four input boxes as the player sees them: outline corners, the black
// interior inside.
struct BoxGeometry {
  const char* name;
  int left, top, right, bottom;  // outline
};

inline constexpr BoxGeometry kBoxes[4] = {
    {"WF", 475, 123, 500, 147},  // white's source
    {"WT", 524, 123, 549, 147},  // white's destination
    {"BF", 475, 218, 500, 242},  // black's source
    {"BT", 524, 218, 549, 242},  // black's destination
};

// The colour of a box's outline when it is one colour all round, else -1.
int OutlineColour(const platform::Picture& p, const BoxGeometry& b);

using Prompts = std::vector<std::string>;

struct Outcome {
  Prompts prompts;  // each fresh prompt, in order, by box name
  std::optional<int> exit_code;
  std::string text_output;
  platform::Picture picture{};
  std::size_t waits = 0;      // for a key
  bool script_left = false;   // keys the program never took
  bool display_open = false;  // as the program left it
};

// Runs the program; `script` adds the keys. Scripts type no spaces, so a
// wait at an empty green box is always the first key of a new prompt.
Outcome Play(const std::function<void(platform::MemoryDisplay&)>& script);
// The same with keys typed one at a time as the program asks ('\n' = Enter).
Outcome PlayKeys(const std::string& keys);

struct Cell {
  int column, row;
  PieceCode code;
};

inline void ExpectCells(const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    EXPECT_EQ(Board[c.column][c.row], c.code) << "Board[" << c.column << "][" << c.row << "]";
  }
}

// Whether Board holds the start position.
bool BoardIsStartPosition();

}  // namespace testing_support
