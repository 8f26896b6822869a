// The side panel with its texts, the four input boxes, the credits panel.
#pragma once
#include <cstdint>

void DrawSidePanel();

// Each redraws one input box: outline in `colour`, interior black.
void DrawWhiteFromBox(std::uint8_t colour);
void DrawWhiteToBox(std::uint8_t colour);
void DrawBlackFromBox(std::uint8_t colour);
void DrawBlackToBox(std::uint8_t colour);

// Shows the credits panel and waits for one key.
void ShowCredits();
