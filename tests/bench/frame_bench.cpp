// Converting the whole picture into a window's 32-bit pixels, the part of
// showing a frame that is this program's own work (the display server's
// copy comes on top; the window probe measures both).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/display/scaling/frame_scaler.h"
#include "platform/display/picture/picture.h"

namespace {

void BM_ConvertWholeFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const int width = platform::kScreenWidth * scale;
  const int height = platform::kScreenHeight * scale;
  platform::Picture picture{};
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i % 16);
  std::array<std::uint32_t, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = static_cast<std::uint32_t>(i * 0x111111);
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  platform::FrameScaler scaler;
  scaler.Configure(width, height, colours);
  for (auto _ : state) {
    scaler.ConvertAll(picture, pixels.data(), static_cast<std::size_t>(width) * 4);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_ConvertWholeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
