// One player's turn as a small state machine: source prompt, destination
// prompt, move test; a wrong entry or a refused move prompts again without a
// message. Every prompt redraws all four boxes, so each starts empty.
#include "app/play_turn.h"

#include <cstdint>

#include "draw/panels.h"
#include "game/board.h"

FieldText WhiteFromText;
FieldText WhiteToText;
FieldText BlackFromText;
FieldText BlackToText;
bool QuitRequested = false;

namespace {

// The length of the text just read, shared by both routines.
std::uint8_t TextLength = 0;

constexpr std::uint8_t kPrompted = 2;  // green
constexpr std::uint8_t kIdle = 7;      // light grey

enum class Box { WhiteFrom, WhiteTo, BlackFrom, BlackTo };

struct Cell {
  std::uint8_t column;
  std::uint8_t row;
};

// The text cell of each box, where the two typed characters fall inside
// the box's black interior.
Cell CellOf(Box box) {
  switch (box) {
    case Box::WhiteFrom: return {61, 9};
    case Box::WhiteTo: return {67, 9};
    case Box::BlackFrom: return {61, 15};
    case Box::BlackTo: return {67, 15};
  }
  return {61, 9};
}

std::uint8_t ColorFor(Box box, Box prompted) { return box == prompted ? kPrompted : kIdle; }

// All four boxes, always in this order, the prompted one green; then the
// line is read in the prompted box's cell. A failed read ends the program.
void Prompt(Box prompted, FieldText& text) {
  DrawWhiteFromBox(ColorFor(Box::WhiteFrom, prompted));
  DrawWhiteToBox(ColorFor(Box::WhiteTo, prompted));
  DrawBlackFromBox(ColorFor(Box::BlackFrom, prompted));
  DrawBlackToBox(ColorFor(Box::BlackTo, prompted));
  const Cell cell = CellOf(prompted);
  GotoXY(cell.column, cell.row);
  ReadField(text);
  CheckInputStatus();
}

void PlayTurn(Box source_box, FieldText& source_text, Box target_box,
              FieldText& target_text) {
  for (;;) {
    Prompt(source_box, source_text);
    // Only the two lower-case letters, and only in a source box; the test
    // comes before the length test, so "mtx" (kept as "mt") quits too.
    if (source_text == "mt") {
      QuitRequested = true;
      return;
    }
    TextLength = source_text.length;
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

void PlayTurnWhite() { PlayTurn(Box::WhiteFrom, WhiteFromText, Box::WhiteTo, WhiteToText); }

void PlayTurnBlack() { PlayTurn(Box::BlackFrom, BlackFromText, Box::BlackTo, BlackToText); }

void ResetTurns() {
  WhiteFromText = FieldText{};
  WhiteToText = FieldText{};
  BlackFromText = FieldText{};
  BlackToText = FieldText{};
  QuitRequested = false;
  TextLength = 0;
}
