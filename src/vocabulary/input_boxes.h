// The four input boxes beside the board, where the players type their
// squares: each a one-pixel outline 26 x 25 around a black interior. The
// drawing paints them here; the turns echo the typed square into the first
// text cells that lie wholly inside the interior.
#pragma once

#include <cstdint>

struct InputBox {
  std::int16_t left;  // the outline's top-left pixel
  std::int16_t top;
};

inline constexpr std::int16_t kBoxWidth = 26;  // outline included
inline constexpr std::int16_t kBoxHeight = 25;

inline constexpr InputBox WhiteFromBox{475, 123};  // white's source square
inline constexpr InputBox WhiteToBox{524, 123};    // white's destination square
inline constexpr InputBox BlackFromBox{475, 218};  // black's source square
inline constexpr InputBox BlackToBox{524, 218};    // black's destination square
