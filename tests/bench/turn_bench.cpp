// One whole turn on the in-memory platform: four boxes redrawn for each of
// the two prompts, two lines typed key by key with echo, the move tested
// and made (two squares erased, one glyph drawn).
#include <benchmark/benchmark.h>

#include "app/play_turn.h"
#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "draw/panels.h"
#include "game/board.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "support/run_program.h"

namespace {

// White's knight g8 to f6 and back again, so that every turn is accepted at
// its first try and the position repeats.
void BM_WhiteTurn(benchmark::State& state) {
  platform::MemoryDisplay display;
  testing_support::OpenTestGraphics(display);
  Game = {};
  Turns = {};
  InitBoard();
  DrawBoard();
  DrawStartPieces();
  DrawSidePanel();
  bool out = true;
  for (auto _ : state) {
    display.Type(out ? "g8\nf6\n" : "f6\ng8\n");
    PlayTurnWhite();
    out = !out;
    benchmark::DoNotOptimize(platform::Screen().data());
  }
  if (Board[7][8] != kWhiteKnight && Board[6][6] != kWhiteKnight) {
    state.SkipWithError("a move was refused");
  }
  CloseGraph();
}
BENCHMARK(BM_WhiteTurn);

}  // namespace
