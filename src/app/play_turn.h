// One player's turn, from the first prompt to the executed move: the boxes
// are highlighted, the two squares read and parsed, the move tested and,
// when accepted, made. White and black have a routine each; they differ
// only in the boxes they prompt and the field texts they read into.
#pragma once

#include "platform/console.h"

// The texts typed into the four input boxes; each read overwrites its text.
extern FieldText WhiteFromText;
extern FieldText WhiteToText;
extern FieldText BlackFromText;
extern FieldText BlackToText;

// Set when "mt" was typed into a source box: the game is over, and the
// play loop ends after that turn (after white's, black gets no turn).
extern bool QuitRequested;

void PlayTurnWhite();
void PlayTurnBlack();

// The field texts empty and the quit flag cleared, as at process start.
void ResetTurns();
