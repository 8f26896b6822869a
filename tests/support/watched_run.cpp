/*
 * Plays a key script through the whole program and reads the prompts back from the screen's
 * pixels. Play hooks the display's wait for a key; at each wait FreshPrompt judges the outlines
 * and interiors of the boxes and gives a name or nothing. After the run, the result and the
 * display's own counters fill the Outcome.
 */
#include "support/watched_run.h"

#include "support/run_program.h"

namespace testing_support {

namespace {

bool InteriorEmpty(const platform::Picture& p, const BoxGeometry& b) {
  // Strictly inside the outline: for WF, x 476 to 499 and y 124 to 146.
  for (int y = b.top + 1; y < b.bottom; ++y) {
    for (int x = b.left + 1; x < b.right; ++x) {
      if (PixelAt(p, x, y) != 0) return false;
    }
  }
  return true;
}

// The box a fresh prompt has just been drawn for: its outline green, the
// three others light grey, all four empty. Empty when the picture shows no
// such state (the credits panel, or a line half typed).
std::string FreshPrompt(const platform::Picture& p) {
  std::string prompted;
  for (const BoxGeometry& b : kBoxes) {
    const int c = OutlineColour(p, b);
    if (!InteriorEmpty(p, b)) return {};
    if (c == 2) {
      // A second green outline leaves no single prompted box.
      if (!prompted.empty()) return {};
      prompted = b.name;
    } else if (c != 7) {
      return {};
    }
  }
  return prompted;
}

}  // namespace

int OutlineColour(const platform::Picture& p, const BoxGeometry& b) {
  // One corner sets the colour to match; a mixed outline's -1 is neither 2 nor 7, so FreshPrompt
  // rejects it.
  const int c = PixelAt(p, b.left, b.top);
  for (int x = b.left; x <= b.right; ++x) {
    if (PixelAt(p, x, b.top) != c || PixelAt(p, x, b.bottom) != c) return -1;
  }
  for (int y = b.top; y <= b.bottom; ++y) {
    if (PixelAt(p, b.left, y) != c || PixelAt(p, b.right, y) != c) return -1;
  }
  return c;
}

Outcome Play(const std::function<void(platform::MemoryDisplay&)>& script) {
  platform::MemoryDisplay display;
  Outcome out;
  // Must be set before RunProgram, or the waits go unseen.
  display.on_wait = [&out] {
    const std::string prompt = FreshPrompt(platform::Screen());
    if (!prompt.empty()) out.prompts.push_back(prompt);
  };
  script(display);
  RunResult result = RunProgram(display);
  out.exit_code = result.exit_code;
  out.text_output = std::move(result.text_output);
  out.picture = result.picture;
  out.waits = display.waits();
  out.script_left = !display.script_empty();
  out.display_open = display.is_open();
  return out;
}

Outcome PlayKeys(const std::string& keys) {
  return Play([&keys](platform::MemoryDisplay& d) { d.Type(keys); });
}

bool BoardIsStartPosition() {
  // Indexed by column from 1, so entry 0 is filler.
  const PieceCode back_row[9] = {0,          kWhiteRook,   kWhiteKnight, kWhiteBishop, kWhiteQueen,
                                 kWhiteKing, kWhiteBishop, kWhiteKnight, kWhiteRook};
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 8; ++r) {
      PieceCode start = kEmpty;
      if (r == 8) start = back_row[c];
      if (r == 7) start = kWhitePawn;
      if (r == 2) start = kBlackPawn;
      // Black's back row has the same order: column 5 holds kWhiteKing + kBlackOffset.
      if (r == 1) start = static_cast<PieceCode>(back_row[c] + kBlackOffset);
      if (Board[c][r] != start) return false;
    }
  }
  return true;
}

}  // namespace testing_support
