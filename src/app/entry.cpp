// The life of the program as one fixed sequence: start-up, the credits
// panel, the game set-up, the play loop, shutdown.
#include "app/entry.h"

#include <cstdint>

#include "app/play_turn.h"
#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "draw/panels.h"
#include "game/board.h"
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"
#include "platform/reset.h"
#include "platform/process/halt.h"

void SatrancMain() {
  // All state as a process starts with it: nothing on the board, no move
  // entered, empty field texts, the console's cursor home and its buffers
  // empty, graphics not open. The tests run the program many times in one
  // process.
  Game = {};
  Turns = {};
  platform::ResetPlatform();

  // Graphics open by detection, with an empty driver path. The result of
  // opening is not looked at: if it failed, the first drawing operation
  // ends the program with the graphics layer's message.
  std::int16_t GraphDriver = kDetect;
  std::int16_t GraphMode = 0;
  DetectGraph(GraphDriver, GraphMode);
  InitGraph(GraphDriver, GraphMode, "");

  ShowCredits();
  InitBoard();
  DrawBoard();
  DrawStartPieces();
  DrawSidePanel();

  // The only test of the loop comes after black's turn: a key waiting
  // then ends the game. "mt" in a source box ends it too, at once.
  for (;;) {
    PlayTurnWhite();
    if (QuitRequested) break;
    PlayTurnBlack();
    if (QuitRequested) break;
    if (KeyPressed()) break;
  }

  CloseGraph();
  ClrScr();
  ReadKey();  // the key that ended the loop, already waiting
  platform::Halt(0);
}
