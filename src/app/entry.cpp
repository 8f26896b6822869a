// The life of the program as one fixed sequence: start-up, the credits
// panel, the game set-up, the play loop, shutdown.
#include "app/entry.h"

#include <cstdint>

#include "app/play_turn.h"
#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "draw/panels.h"
#include "game/board.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/halt.h"

std::int16_t GraphDriver = 0;
std::int16_t GraphMode = 0;

void SatrancMain() {
  // 1. Every global of the program zero, every text empty. A process
  // starts that way; the tests run the program many times in one.
  ResetGame();
  ResetTurns();
  Shade = 0;
  GraphDriver = 0;
  GraphMode = 0;
  // 2. and 3. The console and graphics layers in their start state;
  // graphics are not open yet.
  platform::ResetConsole();
  platform::ResetGraphics();

  // 4. and 5. The result of opening is not looked at: if it failed, the
  // first drawing operation ends the program with the graphics layer's
  // message.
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
