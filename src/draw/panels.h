// The side panel with its texts, the four input boxes, the credits panel.
#pragma once
#include <cstdint>

void DrawSidePanel();

// Each redraws one input box: outline in `color`, interior black.
void DrawWhiteFromBox(std::uint8_t color);
void DrawWhiteToBox(std::uint8_t color);
void DrawBlackFromBox(std::uint8_t color);
void DrawBlackToBox(std::uint8_t color);

// Shows the credits panel and waits for one key.
void ShowCredits();
