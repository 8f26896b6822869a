// The six glyph shapes and the twelve coloured members of the family. A
// glyph is one flat colour, used both as outline and as solid fill: white
// (15) for the white pieces, black (0) for the black ones. Every shape lies
// within x-17..x+17, y+6..y+45 of its anchor, so it stays inside its square
// and above the row y+47 that is sampled for the square's colour.
#include "draw/glyphs.h"

#include "platform/graphics/graphics.h"
#include "vocabulary/signed16.h"

namespace {

constexpr std::int16_t kWhite = 15;
constexpr std::int16_t kBlack = 0;

void UseColour(std::int16_t colour) {
  SetColor(colour);
  SetFillStyle(kSolidFill, colour);
}

// The base every piece stands on: the upper half of an ellipse 31 pixels
// wide and 11 tall, standing on the row y+45.
void Base(std::int16_t x, std::int16_t y) { Sector(x, Sum16(y, 45), 0, 180, 15, 10); }

void Pawn(std::int16_t x, std::int16_t y, std::int16_t colour) {
  UseColour(colour);
  Sector(x, Sum16(y, 15), 0, 360, 5, 5);  // head
  Sector(x, Sum16(y, 28), 0, 360, 8, 8);  // body
  Base(x, y);
}

// The rook alone draws its base first.
void Rook(std::int16_t x, std::int16_t y, std::int16_t colour) {
  UseColour(colour);
  Base(x, y);
  Bar(Sum16(x, -8), Sum16(y, 20), Sum16(x, 8), Sum16(y, 38));    // upright block
  Bar(Sum16(x, -11), Sum16(y, 14), Sum16(x, 11), Sum16(y, 20));  // cross block
  Bar(Sum16(x, -11), Sum16(y, 11), Sum16(x, -8), Sum16(y, 14));  // left tooth
  Bar(Sum16(x, -2), Sum16(y, 11), Sum16(x, 2), Sum16(y, 14));    // middle tooth
  Bar(Sum16(x, 8), Sum16(y, 11), Sum16(x, 11), Sum16(y, 14));    // right tooth
}

// The knight's head gets four small holes (eye, nostril, ear, mouth) in the
// colour of the square it stands on, read from the screen before anything
// of the glyph is drawn.
void Knight(std::int16_t x, std::int16_t y, std::int16_t colour) {
  const auto Shade = static_cast<std::uint8_t>(GetPixel(x, Sum16(y, kSquareColourRow)) & 0xFF);
  const auto background = static_cast<std::int16_t>(Shade);
  UseColour(colour);
  Sector(Sum16(x, -1), Sum16(y, 24), 0, 100, 14, 18);  // neck and mane
  Sector(x, Sum16(y, 22), 90, 180, 12, 12);            // head, facing left
  Sector(x, Sum16(y, 29), 0, 360, 8, 8);               // chest
  Base(x, y);
  PutPixel(Sum16(x, -5), Sum16(y, 22), background);
  PutPixel(Sum16(x, -4), Sum16(y, 21), background);
  PutPixel(Sum16(x, -5), Sum16(y, 14), background);
  PutPixel(Sum16(x, -12), Sum16(y, 22), background);
}

void Bishop(std::int16_t x, std::int16_t y, std::int16_t colour) {
  UseColour(colour);
  PieSlice(x, Sum16(y, 6), 240, 300, 14);  // mitre, a wedge pointing down
  Sector(x, Sum16(y, 27), 0, 360, 8, 8);   // body
  Base(x, y);
}

void Queen(std::int16_t x, std::int16_t y, std::int16_t colour) {
  UseColour(colour);
  PieSlice(Sum16(x, -16), Sum16(y, 13), 270, 300, 14);  // left point of the crown
  PieSlice(x, Sum16(y, 7), 260, 280, 22);               // middle point
  PieSlice(Sum16(x, 16), Sum16(y, 13), 240, 270, 14);   // right point
  Sector(x, Sum16(y, 27), 180, 360, 15, 15);            // bowl of the crown
  Base(x, y);
}

void King(std::int16_t x, std::int16_t y, std::int16_t colour) {
  UseColour(colour);
  PieSlice(x, Sum16(y, 8), 250, 290, 18);  // crown, a wedge pointing down
  Sector(Sum16(x, -7), Sum16(y, 28), 0, 360, 10, 10);
  Sector(Sum16(x, 7), Sum16(y, 28), 0, 360, 10, 10);
  Base(x, y);
}

}  // namespace

void DrawWhitePawn(std::int16_t x, std::int16_t y) { Pawn(x, y, kWhite); }
void DrawWhiteRook(std::int16_t x, std::int16_t y) { Rook(x, y, kWhite); }
void DrawWhiteKnight(std::int16_t x, std::int16_t y) { Knight(x, y, kWhite); }
void DrawWhiteBishop(std::int16_t x, std::int16_t y) { Bishop(x, y, kWhite); }
void DrawWhiteQueen(std::int16_t x, std::int16_t y) { Queen(x, y, kWhite); }
void DrawWhiteKing(std::int16_t x, std::int16_t y) { King(x, y, kWhite); }
void DrawBlackPawn(std::int16_t x, std::int16_t y) { Pawn(x, y, kBlack); }
void DrawBlackRook(std::int16_t x, std::int16_t y) { Rook(x, y, kBlack); }
void DrawBlackKnight(std::int16_t x, std::int16_t y) { Knight(x, y, kBlack); }
void DrawBlackBishop(std::int16_t x, std::int16_t y) { Bishop(x, y, kBlack); }
void DrawBlackQueen(std::int16_t x, std::int16_t y) { Queen(x, y, kBlack); }
void DrawBlackKing(std::int16_t x, std::int16_t y) { King(x, y, kBlack); }

void DrawPieceGlyph(PieceCode code, std::int16_t x, std::int16_t y) {
  switch (code) {
    case kWhitePawn: DrawWhitePawn(x, y); break;
    case kWhiteRook: DrawWhiteRook(x, y); break;
    case kWhiteKnight: DrawWhiteKnight(x, y); break;
    case kWhiteBishop: DrawWhiteBishop(x, y); break;
    case kWhiteQueen: DrawWhiteQueen(x, y); break;
    case kWhiteKing: DrawWhiteKing(x, y); break;
    case kBlackPawn: DrawBlackPawn(x, y); break;
    case kBlackRook: DrawBlackRook(x, y); break;
    case kBlackKnight: DrawBlackKnight(x, y); break;
    case kBlackBishop: DrawBlackBishop(x, y); break;
    case kBlackQueen: DrawBlackQueen(x, y); break;
    case kBlackKing: DrawBlackKing(x, y); break;
    default: break;  // an empty square, or no piece at all: nothing to draw
  }
}
