// Fuzzing the whole program through its keyboard. Each input is a key
// stream (see key_script.h): squares, editing and control keys, extended
// keys, long lines, keys typed ahead, Ctrl+Break, a closed window, a lost
// display. It runs from the program's entry on the in-memory display until
// the program ends or the keys run out; at its waits for a key and once
// more at the end, the board model and the screen are checked (see
// board_invariants.h). Built with AddressSanitizer and UBSan, so a memory
// fault or undefined behaviour anywhere on the way is found too; a hang is
// found by the fuzzer's time limit, since every input ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz/board_invariants.h"
#include "fuzz/echo_model.h"
#include "fuzz/key_script.h"
#include "game/board.h"
#include "platform/display/memory/memory_display.h"
#include "platform/graphics/graphics.h"
#include "support/run_program.h"

namespace {

bool BoardSetUp() {
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 8; ++r) {
      if (Board[c][r] != kEmpty) return true;  // a move never takes the last piece
    }
  }
  return false;
}

// The program ends in only three ways: at its normal end (0), by Ctrl+Break
// or a closed window (255, "^C" written), or by a read that failed because
// the display went away (100, the run-time error line). Or it is still
// waiting for a key when the script runs out.
void CheckEnding(const testing_support::RunResult& result) {
  const std::string_view text = result.text_output;
  if (!result.exit_code) {
    if (!text.empty()) fuzz_keys::Violation("text written by a program that is still waiting");
    return;
  }
  switch (*result.exit_code) {
    case 0:
      if (!text.empty()) fuzz_keys::Violation("text written at the normal end");
      return;
    case 255:
      if (!text.ends_with("^C\n")) fuzz_keys::Violation("Ctrl+Break without ^C");
      return;
    case 100:
      if (!text.starts_with("Runtime error 100 at "))
        fuzz_keys::Violation("no run-time error line");
      return;
    default: fuzz_keys::Violation("unexpected exit code", *result.exit_code);
  }
}

}  // namespace

// AddressSanitizer keeps freed memory out of use for a while to see a use
// after free: by default 256 MB of it, which this fuzzer fills within a
// minute and then holds. A run frees some tens of KB (the key buffers), so
// 16 MB still holds what the last hundred runs or more freed.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_keys::Batch;
  using fuzz_keys::EchoReach;

  const std::vector<Batch> script = fuzz_keys::KeyScriptReader(data, size).ReadAll();

  platform::MemoryDisplay display;
  // reach_after[i]: how far the echo may have reached once batch i arrived.
  std::vector<EchoReach> reach_after;
  fuzz_keys::EchoModel model;
  for (const Batch& batch : script) {
    if (batch.lose_connection) {
      display.LoseConnection();
    } else {
      display.TypeAhead(batch.keys);
      for (const platform::Key& key : batch.keys) model.Feed(key);
    }
    reach_after.push_back(model.reach());
  }

  // Kept from input to input: its reference drawing of a Board is reused.
  static const std::unique_ptr<fuzz_keys::BoardInvariants> invariants =
      std::make_unique<fuzz_keys::BoardInvariants>();
  invariants->Start();

  // Wait n delivers batch n - 1, so at wait n (from 1) batches 0 .. n - 2
  // have arrived and been read. The first wait is the credits panel's,
  // before the board is set up. The board model is checked at every wait;
  // the screen, which at every wait would cost more than the rest of a run,
  // at the first wait after a move and at every kScreenEvery-th wait, so
  // that a move drawn wrongly is seen before a later move can paint over it;
  // and once more at the end.
  constexpr std::size_t kScreenEvery = 32;
  display.on_wait = [&] {
    const std::size_t wait = display.waits();
    if (wait == 1) {
      invariants->CheckNotSetUp();
      return;
    }
    const bool moved = invariants->CheckBoard();
    if (moved || wait % kScreenEvery == 0) {
      invariants->CheckScreen(platform::Screen(), reach_after[wait - 2]);
    }
  };

  const testing_support::RunResult result = testing_support::RunProgram(display);
  CheckEnding(result);

  // The last move before the end is followed by no wait: the board and the
  // picture the program left are checked here.
  if (BoardSetUp()) {
    invariants->CheckBoard();
    invariants->CheckScreen(result.picture, model.reach());
  }
  return 0;
}
