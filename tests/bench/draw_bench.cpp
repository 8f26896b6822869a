// Drawing on the in-memory picture: the whole start-up screen, and what a
// move costs the screen (one square erased, one glyph drawn).
#include <benchmark/benchmark.h>

#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "draw/panels.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "support/run_program.h"

namespace {

void BM_StartUpDrawing(benchmark::State& state) {
  platform::MemoryDisplay display;
  testing_support::OpenTestGraphics(display);
  for (auto _ : state) {
    DrawBoard();
    DrawStartPieces();
    DrawSidePanel();
    benchmark::DoNotOptimize(platform::Screen().data());
  }
  CloseGraph();
}
BENCHMARK(BM_StartUpDrawing);

// e2 to e4 and back: erase the square, draw the pawn on it again.
void BM_EraseSquareAndGlyph(benchmark::State& state) {
  platform::MemoryDisplay display;
  testing_support::OpenTestGraphics(display);
  DrawBoard();
  DrawStartPieces();
  DrawSidePanel();
  for (auto _ : state) {
    EraseSquare(267, 350);
    DrawBlackPawn(267, 350);
    benchmark::DoNotOptimize(platform::Screen().data());
  }
  CloseGraph();
}
BENCHMARK(BM_EraseSquareAndGlyph);

// The costliest glyph: the knight samples its square and sets four pixels
// after four sectors.
void BM_EraseSquareAndKnight(benchmark::State& state) {
  platform::MemoryDisplay display;
  testing_support::OpenTestGraphics(display);
  DrawBoard();
  DrawStartPieces();
  for (auto _ : state) {
    EraseSquare(102, 405);
    DrawBlackKnight(102, 405);
    benchmark::DoNotOptimize(platform::Screen().data());
  }
  CloseGraph();
}
BENCHMARK(BM_EraseSquareAndKnight);

}  // namespace
