// Tries the SDL window on its own, without the program: shows a test
// picture, prints every key the window delivers, and measures showing.
//
//   window_probe         test picture; prints keys until the window closes
//   window_probe bench   time to show a whole frame and a one-row change
//   window_probe spin    shows changing frames without pause until the
//                        display goes away (for killing the X server)
//
// Built with the program as the target satranc-window-probe.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>

#include "platform/display/seam/display.h"
#include "platform/display/picture/picture.h"
#include "platform/display/seam/make_display.h"

namespace {

using platform::Key;

// Sixteen columns of the sixteen colours, a white frame, and a one-pixel
// checkerboard in the top-left corner that shows any blur.
void DrawTestPicture(platform::Picture& picture) {
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      std::uint8_t c = static_cast<std::uint8_t>(x / 40);
      if (x < 16 && y < 16) c = ((x + y) & 1) != 0 ? 15 : 0;
      if (x == 0 || y == 0 || x == platform::kScreenWidth - 1 || y == platform::kScreenHeight - 1)
        c = 15;
      picture[static_cast<std::size_t>(y * platform::kScreenWidth + x)] = c;
    }
  }
  platform::MarkScreenChanged();
}

void PrintKey(const Key& key) {
  switch (key.kind) {
    case Key::Kind::Char: std::printf("char 0x%02X\n", key.code); break;
    case Key::Kind::Extended: std::printf("extended 0x%02X\n", key.code); break;
    case Key::Kind::Break: std::printf("break\n"); break;
    case Key::Kind::Quit: std::printf("quit\n"); break;
  }
  std::fflush(stdout);
}

// Wall time and this process's own CPU time since a start; the rest of the
// wall time is the X server's.
struct Stopwatch {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t cpu = std::clock();

  void Report(const char* what, int count) const {
    const auto spent = std::chrono::steady_clock::now() - wall;
    const double wall_us = std::chrono::duration<double, std::micro>(spent).count() / count;
    const double cpu_us = 1e6 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC / count;
    std::printf("%s: %.0f us (of which this process's CPU %.0f us)\n", what, wall_us, cpu_us);
  }
};

void Bench(platform::Display& display, platform::Picture& picture) {
  display.Show();
  constexpr int kFrames = 2000;
  const Stopwatch whole;
  for (int i = 0; i < kFrames; ++i) {
    picture[5] ^= 1;  // the first and the last row change: the whole frame
    picture[picture.size() - 5] ^= 1;
    display.Show();
  }
  whole.Report("whole frame", kFrames);
  const Stopwatch row;
  for (int i = 0; i < kFrames; ++i) {
    picture[static_cast<std::size_t>((i % platform::kScreenHeight) * platform::kScreenWidth + 5)] ^=
        1;
    display.Show();
  }
  row.Report("one row changed", kFrames);
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  const auto display = platform::MakeDisplay();
  if (!display->Detect() || !display->Open()) {
    std::fprintf(stderr, "window_probe: no display\n");
    return 1;
  }
  auto& picture = platform::Screen();
  DrawTestPicture(picture);
  if (std::strcmp(mode, "bench") == 0) {
    Bench(*display, picture);
    display->Close();
    return 0;
  }
  display->Show();
  std::deque<Key> keys;
  for (long frame = 0;; ++frame) {
    const bool spin = std::strcmp(mode, "spin") == 0;
    if (spin) {
      picture[static_cast<std::size_t>((frame % platform::kScreenHeight) * platform::kScreenWidth +
                                       7)] ^= 3;
      display->Show();
    }
    if (!display->ReadInput(keys, !spin)) {
      std::printf("display lost\n");
      display->Close();
      return 2;
    }
    for (; !keys.empty(); keys.pop_front()) {
      PrintKey(keys.front());
      if (keys.front().kind == Key::Kind::Quit) {
        display->Close();
        return 0;
      }
    }
  }
}
