// What must hold whenever the program waits for a key, checked while it
// runs: the board model holds only piece codes and never gains a piece, and
// every square on the screen shows what drawing the current Board afresh
// shows (the harness decides at which waits the screen is compared). A
// violation is reported on standard error and ends the process with a
// trap, which the fuzzer records as a crash with its input.
#pragma once

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "fuzz/echo_model.h"
#include "game/board.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "support/board_squares.h"
#include "support/run_program.h"
#include "vocabulary/piece_code.h"

namespace fuzz_keys {

[[noreturn]] inline void Violation(const char* what, int a = 0, int b = 0, int c = 0, int d = 0) {
  std::fprintf(stderr, "satranc-fuzz: %s (%d, %d, %d, %d)\n", what, a, b, c, d);
  std::fflush(stderr);
  __builtin_trap();
}

using BoardCells = std::array<std::array<PieceCode, 9>, 9>;

inline BoardCells CopyBoard() {
  BoardCells cells{};
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) cells[c][r] = Board[c][r];
  }
  return cells;
}

// Pieces per code: 0..16.
using PieceCounts = std::array<int, 17>;

inline bool IsPieceCode(PieceCode code) {
  return (code >= kWhitePawn && code <= kWhiteKing) || (code >= kBlackPawn && code <= kBlackKing);
}

using testing_support::SquareFirst;
using testing_support::SquareLast;

class BoardInvariants {
 public:
  // Draws every square of a fresh board once for each piece code it may
  // hold, before any run of the program: what the screen should show is
  // then put together from these, and the program's own picture is never
  // drawn on by the checks.
  BoardInvariants() {
    platform::MemoryDisplay display;
    testing_support::OpenTestGraphics(display);
    DrawBoard();
    const platform::Picture board_only = platform::Screen();
    reference_ = board_only;
    for (int c = 1; c <= 8; ++c) {
      for (int r = 1; r <= 8; ++r) {
        for (int code = 0; code <= 16; ++code) {
          if (code != kEmpty && !IsPieceCode(static_cast<PieceCode>(code))) continue;
          platform::Screen() = board_only;
          if (code != kEmpty) DrawPieceGlyph(static_cast<PieceCode>(code), ColumnX[c], RowY[r]);
          const platform::Picture& drawn = platform::Screen();
          Tile& tile = tiles_[static_cast<std::size_t>((c * 9 + r) * 17 + code)];
          for (int y = Top(r); y <= Bottom(r); ++y) {
            for (int x = Left(c); x <= Right(c); ++x) {
              tile.push_back(drawn[static_cast<std::size_t>(y * platform::kScreenWidth + x)]);
            }
          }
        }
      }
    }
    CloseGraph();
  }

  // A new run: the start position's counts. The reference drawing depends
  // only on Board and is kept from run to run.
  void Start() {
    counts_ = kStartCounts;
    last_valid_ = false;
  }

  // Before the board is set up (the credits panel's wait) Board is as at
  // process start: all zero.
  void CheckNotSetUp() const {
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        if (Board[c][r] != kEmpty) Violation("Board set before InitBoard", c, r, Board[c][r]);
      }
    }
  }

  // Returns whether Board changed since the last check of this run, that is
  // whether a move was made since the last wait.
  bool CheckBoard() {
    PieceCounts counts{};
    int pieces = 0;
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        const PieceCode code = Board[c][r];
        if (code == kEmpty) continue;
        if (c == 0 || r == 0) Violation("a piece stored outside the 8x8 board", c, r, code);
        if (!IsPieceCode(code)) Violation("a value that is no piece code", c, r, code);
        ++counts[code];
        ++pieces;
      }
    }
    if (pieces > 32) Violation("more than 32 pieces", pieces);
    // No move creates a piece: a move takes its piece along and may remove
    // the one it lands on, so no code's count ever grows.
    for (int code = 0; code <= 16; ++code) {
      if (counts[code] > counts_[code])
        Violation("a piece appeared", code, counts_[code], counts[code]);
    }
    counts_ = counts;
    const BoardCells cells = CopyBoard();
    const bool moved = last_valid_ && cells != last_;
    last_ = cells;
    last_valid_ = true;
    return moved;
  }

  // Every square of the screen against a fresh drawing of Board.
  //
  // Compared: every visible pixel of the 64 squares, x and y 21..459. Left
  // out: the frame around them. A move's erasing paints the frame's inner
  // line y = 20 over a square of row 8 in the square's colour, and the side
  // panel's outline lies on the frame's right edge; neither belongs to a
  // square. Erasing leaves the leftmost pixel column of squares b..h alone,
  // but it is compared too: the board drawing painted it in the square's
  // colour and no glyph reaches that far from the centre line, so it must
  // still show that colour. The one thing allowed to differ is the echo of
  // a long line where it may have wrapped onto the board (see EchoReach):
  // there a pixel may show the echo's colours, 0 or 7, instead.
  void CheckScreen(const platform::Picture& screen, const EchoReach& echo) {
    UpdateReference();
    for (int y = 21; y <= 459; ++y) {
      const std::size_t row = static_cast<std::size_t>(y * platform::kScreenWidth);
      if (std::memcmp(&screen[row + 21], &reference_[row + 21], 459 - 21 + 1) == 0) continue;
      for (int x = 21; x <= 459; ++x) {
        const std::uint8_t shown = screen[row + static_cast<std::size_t>(x)];
        if (shown == reference_[row + static_cast<std::size_t>(x)]) continue;
        if (echo.MayCover(x, y) && (shown == 0 || shown == 7)) continue;
        Violation("board and screen disagree at pixel (x, y): colour shown, colour drawn afresh", x,
                  y, shown, reference_[row + static_cast<std::size_t>(x)]);
      }
    }
  }

 private:
  // One square of the fresh drawing: its visible pixels, row by row.
  using Tile = std::vector<std::uint8_t>;

  static int Left(int column) { return SquareFirst(column); }
  static int Right(int column) { return SquareLast(column); }
  static int Top(int row) { return SquareFirst(9 - row); }
  static int Bottom(int row) { return SquareLast(9 - row); }

  // The fresh drawing of Board: the board, then the glyph of every piece
  // on its square. A glyph stays inside its square, so the drawing is put
  // together square by square from the tiles drawn at the start: drawing
  // all 32 glyphs at every move would cost the fuzzer most of its time.
  void UpdateReference() {
    const BoardCells cells = CopyBoard();
    if (reference_valid_ && cells == reference_board_) return;
    for (int c = 1; c <= 8; ++c) {
      for (int r = 1; r <= 8; ++r) {
        if (reference_valid_ && cells[c][r] == reference_board_[c][r]) continue;
        const Tile& tile = tiles_[static_cast<std::size_t>((c * 9 + r) * 17 + cells[c][r])];
        std::size_t i = 0;
        for (int y = Top(r); y <= Bottom(r); ++y) {
          for (int x = Left(c); x <= Right(c); ++x) {
            reference_[static_cast<std::size_t>(y * platform::kScreenWidth + x)] = tile[i++];
          }
        }
      }
    }
    reference_board_ = cells;
    reference_valid_ = true;
  }

  // The start position's counts: eight pawns, two rooks, knights and
  // bishops, one queen and one king a side.
  static constexpr PieceCounts kStartCounts = {0, 8, 2, 2, 2, 1, 1, 0, 0, 0, 0, 8, 2, 2, 2, 1, 1};
  PieceCounts counts_ = kStartCounts;
  // Board at the last check of this run.
  bool last_valid_ = false;
  BoardCells last_{};
  bool reference_valid_ = false;
  BoardCells reference_board_{};
  // Square (c, r) of a fresh board with only `code` on it (nothing for 0):
  // its visible pixels, row by row, at (c * 9 + r) * 17 + code.
  std::array<Tile, 9 * 9 * 17> tiles_{};
  platform::Picture reference_{};
};

}  // namespace fuzz_keys
