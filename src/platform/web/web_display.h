// The program's screen in a web page: a 640x480 canvas that shows the
// picture, and the page's keyboard.
//
// Showing converts the rows that changed through the palette into RGBA
// and hands them to the page, which puts them into the canvas; the page
// scales the canvas sharply (web_page.js). Waiting for a key is a sleep of
// the whole program (Asyncify): the program stays the sequential one it is
// on the desktop, and the browser's event loop runs while it sleeps. A key
// handler of the page hands the key in and wakes the program, which then
// runs on, inside that handler, until it waits again.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/display/seam/display.h"
#include "platform/display/picture/picture.h"

namespace platform {

class WebDisplay final : public Display {
 public:
  bool Detect() override { return true; }
  bool Open() override;
  void Close() override;
  void Show() override;
  bool ReadInput(std::deque<Key>& keys, bool wait) override;

 private:
  bool open_ = false;
  std::unique_ptr<Picture> shown_ = std::make_unique<Picture>();  // what the canvas shows
  // One RGBA pixel (bytes R, G, B, A) per picture pixel.
  std::unique_ptr<std::array<std::uint32_t, kScreenWidth* kScreenHeight>> rgba_ =
      std::make_unique<std::array<std::uint32_t, kScreenWidth * kScreenHeight>>();
};

}  // namespace platform
