// The piece codes: the kind for a white piece, the kind plus 10 for a black
// one, 0 for an empty square. The board model stores them, the glyphs are
// chosen by them.
#pragma once

#include <cstdint>

using PieceCode = std::uint8_t;

constexpr PieceCode kEmpty = 0;
constexpr PieceCode kWhitePawn = 1;
constexpr PieceCode kWhiteRook = 2;
constexpr PieceCode kWhiteKnight = 3;
constexpr PieceCode kWhiteBishop = 4;
constexpr PieceCode kWhiteQueen = 5;
constexpr PieceCode kWhiteKing = 6;
constexpr PieceCode kBlackPawn = 11;
constexpr PieceCode kBlackRook = 12;
constexpr PieceCode kBlackKnight = 13;
constexpr PieceCode kBlackBishop = 14;
constexpr PieceCode kBlackQueen = 15;
constexpr PieceCode kBlackKing = 16;

constexpr PieceCode kBlackOffset = 10;
