// The twelve piece glyphs: where they lie, that they are solid and flat,
// and the knight's holes in the colour of its square.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "support/board_squares.h"
#include "support/picture_check.h"
#include "support/run_program.h"

namespace {

using testing_support::PixelAt;
using testing_support::PixelsAre;
using testing_support::SquareColour;

// Draws each piece glyph on a plain screen and compares the pixels with a table of boxes given as
// offsets from the glyph's anchor. Pieces builds that table for one colour and AllPieces joins
// both; the tests walk it, refill the screen with colour 4 before a glyph is drawn, and read the
// result through At or as a whole picture. The knight gets tests of its own, because its holes
// take a colour sampled from the screen. The tests of the start position use the drawn board as
// background instead.
int At(int x, int y) { return PixelAt(platform::Screen(), x, y); }

// A background no glyph uses, so every pixel a glyph sets shows.
constexpr int kBackground = 4;

struct Box {
  int left, right, top, bottom;  // offsets from the anchor, inclusive
};

// One piece in one colour: the code DrawPieceGlyph takes, the function that draws the same glyph
// directly, and where its pixels must and must not be. The extent is exact, while solid and clear
// are samples of the shape and need not add up to all of it.
struct GlyphCase {
  const char* name;
  PieceCode code;
  void (*draw)(std::int16_t, std::int16_t);
  int colour;
  Box extent;              // the glyph's bounds
  std::vector<Box> solid;  // areas the glyph fills completely
  std::vector<Box> clear;  // areas inside the bounds it leaves alone
};

// Both colours come from the same lines, so index k is the same kind of piece in either vector.
// WhiteAndBlackDifferOnlyInColour pairs them by that index, so the order must not depend on white.
std::vector<GlyphCase> Pieces(bool white) {
  const int c = white ? 15 : 0;
  auto pick = [white](auto w, auto b) { return white ? w : b; };
  // The foot common to all six shapes, 25 pixels wide and 5 high.
  const Box base{-12, 12, 41, 45};
  return {
      {"pawn",
       pick(kWhitePawn, kBlackPawn),
       pick(&DrawWhitePawn, &DrawBlackPawn),
       c,
       {-15, 15, 10, 45},
       {{-3, 3, 13, 17}, {0, 0, 10, 20}, {-5, 5, 24, 32}, base},
       {{-15, -6, 10, 18}, {6, 15, 10, 18}}},
      {"rook",
       pick(kWhiteRook, kBlackRook),
       pick(&DrawWhiteRook, &DrawBlackRook),
       c,
       {-15, 15, 11, 45},
       {{-8, 8, 20, 38},
        {-11, 11, 14, 20},
        {-11, -8, 11, 14},
        {-2, 2, 11, 14},
        {8, 11, 11, 14},
        base},
       // the gaps between the three teeth
       {{-7, -3, 11, 13}, {3, 7, 11, 13}}},
      {"knight",
       pick(kWhiteKnight, kBlackKnight),
       pick(&DrawWhiteKnight, &DrawBlackKnight),
       c,
       {-15, 15, 6, 45},
       {{-9, -1, 16, 20}, {1, 8, 12, 22}, {-5, 5, 26, 32}, base},
       {}},
      {"bishop",
       pick(kWhiteBishop, kBlackBishop),
       pick(&DrawWhiteBishop, &DrawBlackBishop),
       c,
       {-15, 15, 6, 45},
       {{0, 0, 6, 20}, {-1, 1, 9, 18}, {-5, 5, 24, 30}, base},
       {{-15, -9, 6, 16}, {9, 15, 6, 16}}},
      {"queen",
       pick(kWhiteQueen, kBlackQueen),
       pick(&DrawWhiteQueen, &DrawBlackQueen),
       c,
       {-16, 16, 7, 45},
       {{0, 0, 7, 26},
        {-16, -16, 13, 20},
        {16, 16, 13, 20},
        {-15, -15, 18, 18},
        {15, 15, 18, 18},
        {-14, -14, 22, 22},
        {14, 14, 22, 22},
        {-10, 10, 28, 36},
        base},
       // between the points of the crown
       {{-10, -5, 7, 11}, {5, 10, 7, 11}}},
      {"king",
       pick(kWhiteKing, kBlackKing),
       pick(&DrawWhiteKing, &DrawBlackKing),
       c,
       {-17, 17, 8, 45},
       {{0, 0, 8, 26}, {-2, 2, 14, 20}, {-14, 14, 26, 30}, base},
       {{-17, -9, 8, 14}, {9, 17, 8, 14}}},
  };
}

std::vector<GlyphCase> AllPieces() {
  std::vector<GlyphCase> all = Pieces(true);
  for (GlyphCase& g : Pieces(false)) all.push_back(std::move(g));
  return all;
}

// The anchors tried: d4, and e8, whose anchor y is the frame line above
// the square.
struct Anchor {
  std::int16_t x, y;
};
// For the first anchor the square spans 185..239 both ways, so x = 212 is its middle column and y
// = 185 its top row. For the second, the row the knight samples is 20 + 47 = 67.
constexpr Anchor kAnchors[] = {{212, 185}, {267, 20}};

class GlyphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::OpenTestGraphics(display_);
    Fill(kBackground);
  }
  void TearDown() override { CloseGraph(); }

  static void Fill(int colour) {
    SetFillStyle(kSolidFill, static_cast<std::int16_t>(colour));
    Bar(0, 0, 639, 479);
  }

  platform::MemoryDisplay display_;
};

std::string Describe(const GlyphCase& g, Anchor a) {
  return std::string(g.colour == 15 ? "white " : "black ") + g.name + " at " + std::to_string(a.x) +
         "," + std::to_string(a.y);
}

TEST_F(GlyphTest, OneFlatColourFillingExactlyItsExtent) {
  for (const GlyphCase& g : AllPieces()) {
    for (const Anchor a : kAnchors) {
      SCOPED_TRACE(Describe(g, a));
      Fill(kBackground);
      g.draw(a.x, a.y);
      // Start values no pixel can give: a glyph that draws nothing leaves left at 1000 and fails
      // the comparison with its extent.
      int left = 1000, right = -1000, top = 1000, bottom = -1000, other = 0;
      for (int y = 0; y < platform::kScreenHeight; ++y) {
        for (int x = 0; x < platform::kScreenWidth; ++x) {
          const int p = At(x, y);
          // The knight's holes are skipped here as well: they take the colour at y + 47, which is
          // background on a plain screen, so they do not count as a second colour.
          if (p == kBackground) continue;
          if (p != g.colour) {
            ++other;
            continue;
          }
          left = std::min(left, x - a.x);
          right = std::max(right, x - a.x);
          top = std::min(top, y - a.y);
          bottom = std::max(bottom, y - a.y);
        }
      }
      EXPECT_EQ(other, 0) << "pixels neither glyph nor background";
      EXPECT_EQ(left, g.extent.left);
      EXPECT_EQ(right, g.extent.right);
      EXPECT_EQ(top, g.extent.top);
      EXPECT_EQ(bottom, g.extent.bottom);
      // Common to all: inside the square and above the sampling row y+47.
      EXPECT_GE(left, -17);
      EXPECT_LE(right, 17);
      EXPECT_GE(top, 6);
      EXPECT_LE(bottom, 45);
    }
  }
}

TEST_F(GlyphTest, SolidWhereItsShapesAreAndClearBetweenThem) {
  for (const GlyphCase& g : AllPieces()) {
    for (const Anchor a : kAnchors) {
      SCOPED_TRACE(Describe(g, a));
      Fill(kBackground);
      g.draw(a.x, a.y);
      auto area = [a](const Box& b) {
        return testing_support::Area{a.x + b.left, a.y + b.top, a.x + b.right, a.y + b.bottom};
      };
      for (const Box& b : g.solid) {
        EXPECT_TRUE(PixelsAre(platform::Screen(), area(b), g.colour)) << "solid";
      }
      for (const Box& b : g.clear) {
        EXPECT_TRUE(PixelsAre(platform::Screen(), area(b), kBackground)) << "clear";
      }
    }
  }
}

// All shapes but the knight are mirror images about the anchor's x.
TEST_F(GlyphTest, AllButTheKnightAreSymmetric) {
  const Anchor a = kAnchors[0];
  for (const GlyphCase& g : AllPieces()) {
    if (g.code == kWhiteKnight || g.code == kBlackKnight) continue;
    SCOPED_TRACE(Describe(g, a));
    Fill(kBackground);
    g.draw(a.x, a.y);
    EXPECT_TRUE(PixelsAre(platform::Screen(), {a.x - 27, a.y, a.x - 1, a.y + 54},
                          [a](int x, int y) { return At(2 * a.x - x, y); }))
        << "the left half against the mirror image of the right";
  }
}

TEST_F(GlyphTest, WhiteAndBlackDifferOnlyInColour) {
  const std::vector<GlyphCase> white = Pieces(true);
  const std::vector<GlyphCase> black = Pieces(false);
  const Anchor a = kAnchors[0];
  for (std::size_t k = 0; k < white.size(); ++k) {
    SCOPED_TRACE(white[k].name);
    Fill(kBackground);
    white[k].draw(a.x, a.y);
    const platform::Picture white_picture = platform::Screen();
    Fill(kBackground);
    black[k].draw(a.x, a.y);
    EXPECT_TRUE(PixelsAre(platform::Screen(), testing_support::kWholeScreen, [&](int x, int y) {
      return PixelAt(white_picture, x, y) == 15 ? 0 : testing_support::NotColour(0);
    })) << "black where the white glyph is white, and nowhere else";
  }
}

TEST_F(GlyphTest, DispatcherDrawsTheMemberOfItsCode) {
  const Anchor a = kAnchors[0];
  for (const GlyphCase& g : AllPieces()) {
    SCOPED_TRACE(Describe(g, a));
    Fill(kBackground);
    g.draw(a.x, a.y);
    const platform::Picture direct = platform::Screen();
    Fill(kBackground);
    DrawPieceGlyph(g.code, a.x, a.y);
    EXPECT_TRUE(testing_support::SamePixels(platform::Screen(), direct));
  }
}

TEST_F(GlyphTest, DispatcherDrawsNothingForOtherCodes) {
  for (const int code : {0, 7, 10, 17, 21, 255}) {
    DrawPieceGlyph(static_cast<PieceCode>(code), 212, 185);
  }
  EXPECT_TRUE(PixelsAre(platform::Screen(), testing_support::kWholeScreen, kBackground));
}

// The knight's eye, nostril, ear and mouth, as offsets from its anchor.
struct Offset {
  int dx, dy;
};
constexpr Offset kKnightHoles[] = {{-5, 22}, {-4, 21}, {-5, 14}, {-12, 22}};

// The knight reads its holes' colour from (x, y+47), before it draws.
TEST_F(GlyphTest, KnightHolesTakeTheColourSampledBelowIt) {
  const Anchor a = kAnchors[0];
  for (const auto draw : {&DrawWhiteKnight, &DrawBlackKnight}) {
    Fill(kBackground);
    // 9 is neither the background nor a piece colour, so a hole showing 9 must have been painted
    // from the sample; a hole merely left undrawn would stay 4. For this anchor the sample point
    // is (212, 232).
    PutPixel(a.x, static_cast<std::int16_t>(a.y + 47), 9);
    draw(a.x, a.y);
    for (const Offset h : kKnightHoles) {
      EXPECT_EQ(At(a.x + h.dx, a.y + h.dy), 9) << "hole " << h.dx << "," << h.dy;
    }
    EXPECT_EQ(At(a.x, a.y + 47), 9);  // the sample point itself is left alone
  }
}

// Pixels of the crowns that only the wedges' straight edges reach, each
// edge a line from the apex to the arc's end at its angle, rounded to the
// nearest pixel all along: the queen's side wedges (apexes x-16 and x+16,
// y+13, to (x-9, y+25) and (x+9, y+25)) and the king's wedge (apex x, y+8,
// to (x-6, y+25) and (x+6, y+25)) pass one pixel off the wedge near
// their apexes.
TEST_F(GlyphTest, CrownEdgesAreRoundedLines) {
  struct CrownPixel {
    void (*draw)(std::int16_t, std::int16_t);
    const char* what;
    int dx, dy;
  };
  const CrownPixel pixels[] = {
      {&DrawWhiteQueen, "queen's left wedge", -15, 14},
      {&DrawWhiteQueen, "queen's right wedge", 15, 14},
      {&DrawWhiteQueen, "queen's left wedge's end", -9, 25},
      {&DrawWhiteKing, "king's wedge, left edge", -1, 10},
      {&DrawWhiteKing, "king's wedge, right edge", 1, 10},
  };
  for (const CrownPixel& p : pixels) {
    Fill(kBackground);
    p.draw(212, 185);
    EXPECT_EQ(At(212 + p.dx, 185 + p.dy), 15)
        << p.what << " at x" << std::showpos << p.dx << ", y" << p.dy;
  }
}

TEST_F(GlyphTest, KnightsOfTheStartPositionShowTheirSquaresThroughTheHoles) {
  DrawBoard();
  DrawStartPieces();
  struct KnightSquare {
    const char* square;
    int x, y, colour, square_colour;
  };
  const KnightSquare knights[] = {
      {"b8", 102, 20, 15, SquareColour(2, 8)},
      {"g8", 377, 20, 15, SquareColour(7, 8)},
      {"b1", 102, 405, 0, SquareColour(2, 1)},
      {"g1", 377, 405, 0, SquareColour(7, 1)},
  };
  for (const KnightSquare& k : knights) {
    SCOPED_TRACE(k.square);
    for (const Offset h : kKnightHoles) {
      EXPECT_EQ(At(k.x + h.dx, k.y + h.dy), k.square_colour) << "hole " << h.dx << "," << h.dy;
    }
    // Around the holes the head is solid in the knight's colour.
    EXPECT_EQ(At(k.x - 6, k.y + 18), k.colour);
    EXPECT_EQ(At(k.x - 3, k.y + 18), k.colour);
  }
}

struct StartPiece {
  const char* square;
  std::int16_t x, y;
  int colour;
};

// The order matters: columns a to h within rows 8, 7, 2 and 1, because
// StartPiecesAreTheStartPositionsGlyphs works out the piece from the index alone.
constexpr StartPiece kStartPieces[] = {
    {"a8", 47, 20, 15},  {"b8", 102, 20, 15}, {"c8", 157, 20, 15}, {"d8", 212, 20, 15},
    {"e8", 267, 20, 15}, {"f8", 322, 20, 15}, {"g8", 377, 20, 15}, {"h8", 432, 20, 15},
    {"a7", 47, 75, 15},  {"b7", 102, 75, 15}, {"c7", 157, 75, 15}, {"d7", 212, 75, 15},
    {"e7", 267, 75, 15}, {"f7", 322, 75, 15}, {"g7", 377, 75, 15}, {"h7", 432, 75, 15},
    {"a2", 47, 350, 0},  {"b2", 102, 350, 0}, {"c2", 157, 350, 0}, {"d2", 212, 350, 0},
    {"e2", 267, 350, 0}, {"f2", 322, 350, 0}, {"g2", 377, 350, 0}, {"h2", 432, 350, 0},
    {"a1", 47, 405, 0},  {"b1", 102, 405, 0}, {"c1", 157, 405, 0}, {"d1", 212, 405, 0},
    {"e1", 267, 405, 0}, {"f1", 322, 405, 0}, {"g1", 377, 405, 0}, {"h1", 432, 405, 0},
};

// Each start piece is the glyph of the piece the start position puts
// there, at that square's anchor, and nothing else is drawn.
TEST_F(GlyphTest, StartPiecesAreTheStartPositionsGlyphs) {
  const PieceCode back_rank[8] = {kWhiteRook, kWhiteKnight, kWhiteBishop, kWhiteQueen,
                                  kWhiteKing, kWhiteBishop, kWhiteKnight, kWhiteRook};
  DrawBoard();
  const platform::Picture board = platform::Screen();
  DrawStartPieces();
  const platform::Picture start = platform::Screen();

  platform::Screen() = board;
  for (int k = 0; k < 32; ++k) {
    const StartPiece& p = kStartPieces[k];
    const int file = k % 8;
    const int rank_group = k / 8;  // 0: row 8, 1: row 7, 2: row 2, 3: row 1
    PieceCode code = (rank_group == 0 || rank_group == 3) ? back_rank[file] : kWhitePawn;
    if (rank_group >= 2) code = static_cast<PieceCode>(code + kBlackOffset);
    DrawPieceGlyph(code, p.x, p.y);
  }
  EXPECT_TRUE(testing_support::SamePixels(platform::Screen(), start));

  // Off the 32 squares' glyph areas the board is untouched.
  EXPECT_TRUE(
      testing_support::SamePixels(start, board, testing_support::kWholeScreen, [](int x, int y) {
        for (const StartPiece& p : kStartPieces) {
          if (x >= p.x - 17 && x <= p.x + 17 && y >= p.y + 6 && y <= p.y + 45) return true;
        }
        return false;
      }));
}

}  // namespace
