// One player's turn, from the first prompt to the executed move: the boxes
// are highlighted, the two squares read and parsed, the move tested and,
// when accepted, made. White and black have a routine each; they differ
// only in the boxes they prompt and the field texts they read into.
#pragma once

#include "vocabulary/field_text.h"

// What the turns keep between calls; a process starts with Turns = {}.
struct TurnState {
  // The texts typed into the four input boxes; each read overwrites its text.
  FieldText WhiteFromText, WhiteToText, BlackFromText, BlackToText;
  // Set when "mt" was typed into a source box: the game is over, and the
  // play loop ends after that turn (after white's, black gets no turn).
  bool QuitRequested = false;
};
extern TurnState Turns;

inline FieldText& WhiteFromText = Turns.WhiteFromText;
inline FieldText& WhiteToText = Turns.WhiteToText;
inline FieldText& BlackFromText = Turns.BlackFromText;
inline FieldText& BlackToText = Turns.BlackToText;
inline bool& QuitRequested = Turns.QuitRequested;

void PlayTurnWhite();
void PlayTurnBlack();
