/*
 * Sends text through one replaceable pointer, which starts at the standard output screen. The
 * pointer owns nothing, so an installed screen must outlive its use.
 */
#include "platform/process/text_screen.h"

#include <cstdio>

namespace platform {

namespace {
StdoutTextScreen default_screen;
TextScreen* text_screen = &default_screen;
}  // namespace

void InstallTextScreen(TextScreen* screen) {
  text_screen = screen != nullptr ? screen : &default_screen;
}

void WriteText(std::string_view text) { text_screen->Write(text); }

void StdoutTextScreen::Write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace platform
