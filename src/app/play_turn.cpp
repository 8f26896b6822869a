// One player's turn as a small state machine: source prompt, destination
// prompt, move test; a wrong entry or a refused move prompts again without a
// message. Every prompt redraws all four boxes, so each starts empty.
#include "app/play_turn.h"

#include <cstdint>

#include "draw/panels.h"
#include "game/board.h"
#include "game/check_move.h"
#include "game/make_move.h"
#include "game/square_parser.h"
#include "platform/console/console.h"
#include "vocabulary/input_boxes.h"

TurnState Turns;

namespace {

constexpr std::uint8_t kPrompted = 2;  // green
constexpr std::uint8_t kIdle = 7;      // light grey

struct Cell {
  std::uint8_t column;
  std::uint8_t row;
};

// The first text cell that lies wholly inside the box's black interior:
// (61, 9) for white's source box. The two typed characters fill it and
// the next one.
constexpr Cell CellIn(const InputBox& box) {
  using platform::kCellHeight;
  using platform::kCellWidth;
  const int left = box.left + 1;  // the interior's first pixels
  const int top = box.top + 1;
  return {static_cast<std::uint8_t>((left + kCellWidth - 1) / kCellWidth + 1),
          static_cast<std::uint8_t>((top + kCellHeight - 1) / kCellHeight + 1)};
}

constexpr bool EchoFits(const InputBox& box) {
  const Cell cell = CellIn(box);
  const int right = (cell.column - 1 + 2) * platform::kCellWidth - 1;
  const int bottom = cell.row * platform::kCellHeight - 1;
  return right <= box.left + kBoxWidth - 2 && bottom <= box.top + kBoxHeight - 2;
}
static_assert(EchoFits(WhiteFromBox) && EchoFits(WhiteToBox) && EchoFits(BlackFromBox) &&
              EchoFits(BlackToBox));

std::uint8_t ColourFor(const InputBox& box, const InputBox& prompted) {
  return &box == &prompted ? kPrompted : kIdle;
}

// All four boxes, always in this order, the prompted one green; then the
// line is read in the prompted box's cell. A failed read ends the program.
void Prompt(const InputBox& prompted, FieldText& text) {
  DrawWhiteFromBox(ColourFor(WhiteFromBox, prompted));
  DrawWhiteToBox(ColourFor(WhiteToBox, prompted));
  DrawBlackFromBox(ColourFor(BlackFromBox, prompted));
  DrawBlackToBox(ColourFor(BlackToBox, prompted));
  const Cell cell = CellIn(prompted);
  GotoXY(cell.column, cell.row);
  ReadField(text);
  CheckInputStatus();
}

void PlayTurn(const InputBox& source_box, FieldText& source_text, const InputBox& target_box,
              FieldText& target_text) {
  for (;;) {
    Prompt(source_box, source_text);
    // Only the two lower-case letters, and only in a source box; the test
    // comes before the length test, so "mtx" (kept as "mt") quits too.
    if (source_text == "mt") {
      QuitRequested = true;
      return;
    }
    // The length of the text just read.
    std::uint8_t TextLength = source_text.length;
    if (TextLength != 2) continue;
    ParseSquareFrom(source_text);

    // A wrong destination asks for the destination again; the source
    // square stands as parsed.
    do {
      Prompt(target_box, target_text);
      TextLength = target_text.length;
    } while (TextLength != 2);
    ParseSquareTo(target_text);

    CheckMove(FromX, FromY, ToX, ToY);
    if (MoveValid == 1) {
      MakeMove(FromX, FromY, ToX, ToY);
      return;
    }
    // Refused: the whole turn is entered again from the source prompt.
  }
}

}  // namespace

void PlayTurnWhite() { PlayTurn(WhiteFromBox, WhiteFromText, WhiteToBox, WhiteToText); }

void PlayTurnBlack() { PlayTurn(BlackFromBox, BlackFromText, BlackToBox, BlackToText); }
