// A long game: 100,000 moves through the whole program on the in-memory
// display, the keys typed as the program asks for them. Both knights of
// each side go out and back (g8-f6, g1-f3, f6-g8, f3-g1), so every four
// moves the start position is back. The program allocates nothing as it
// plays, so its resident memory after the last move must be what it was
// after the first thousand; the counters give both.
//
//   satranc_bench --benchmark_filter=LongGame
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/board.h"
#include "platform/display/memory/memory_display.h"
#include "support/run_program.h"

namespace {

constexpr long kMoves = 100'000;
constexpr long kMovesPerChunk = 1'000;  // keys are typed a thousand moves at a time
constexpr const char* kCycle = "g8\nf6\ng1\nf3\nf6\ng8\nf3\ng1\n";  // four moves

// Resident memory of this process in KiB, as /proc/self/status gives it.
long ResidentKiB() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) {
      kib = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return kib;
}

bool AtStartPosition() {
  return Board[7][8] == kWhiteKnight && Board[6][6] == kEmpty && Board[7][1] == kBlackKnight &&
         Board[6][3] == kEmpty && Board[2][8] == kWhiteKnight && Board[2][1] == kBlackKnight;
}

void BM_LongGame(benchmark::State& state) {
  std::string chunk;
  for (long i = 0; i < kMovesPerChunk / 4; ++i) chunk += kCycle;

  for (auto _ : state) {
    long typed = 0;  // moves whose keys have been typed
    long rss_first = -1;
    long rss_tenth = -1;
    long rss_last = -1;
    bool all_made = true;
    platform::MemoryDisplay display;
    display.Type("k");  // leaves the credits panel
    // When the script has run out the program waits at a source prompt
    // with every typed move made: the next thousand moves are typed then.
    display.on_wait = [&] {
      if (!display.script_empty()) return;
      if (typed > 0 && !AtStartPosition()) all_made = false;
      if (typed == kMovesPerChunk) rss_first = ResidentKiB();
      if (typed == 10 * kMovesPerChunk) rss_tenth = ResidentKiB();
      if (typed == kMoves) {
        rss_last = ResidentKiB();
        display.Type("mt\n");  // ends the game
        return;
      }
      display.Type(chunk);
      typed += kMovesPerChunk;
    };
    const auto start = std::chrono::steady_clock::now();
    const testing_support::RunResult result = testing_support::RunProgram(display);
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - start;
    if (result.exit_code != 0 || !all_made || rss_last < 0) {
      state.SkipWithError("the game did not go as scripted");
      return;
    }
    state.counters["moves"] = static_cast<double>(typed);
    state.counters["rss_kib_after_1000"] = static_cast<double>(rss_first);
    state.counters["rss_kib_after_10000"] = static_cast<double>(rss_tenth);
    state.counters["rss_kib_after_100000"] = static_cast<double>(rss_last);
    state.counters["rss_growth_kib"] = static_cast<double>(rss_last - rss_first);
    state.counters["us_per_move"] = elapsed.count() / static_cast<double>(typed);
  }
}
BENCHMARK(BM_LongGame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
