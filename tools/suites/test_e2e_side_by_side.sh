#!/usr/bin/env bash
# The window tests of two build folders, X11 and Wayland, run at the same
# time for several rounds. Every test starts an X server of its own, which
# picks a free display number itself, or a compositor with a runtime
# directory (and so sockets) of its own; two suites on one machine must
# therefore never share a server. Usage: tools/suites/test_e2e_side_by_side.sh [ROUNDS [DIR DIR]]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-3}
first=${2:-build/test}
second=${3:-build/sanitize}
jobs=$(nproc)
for dir in "$first" "$second"; do
  [ -f "$dir/CTestTestfile.cmake" ] || { echo "satranc: $dir is not a built test folder" >&2; exit 1; }
done

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for ((round = 1; round <= rounds; round++)); do
  echo "== window tests of $first and $second side by side, round $round of $rounds"
  pids=()
  for dir in "$first" "$second"; do
    ctest --test-dir "$dir" -L 'e2e|wayland' -j"$jobs" --output-on-failure >"$dir/side_by_side.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for i in 0 1; do
    wait "${pids[$i]}" || failed=1
  done
  if [ "$failed" -ne 0 ]; then
    for dir in "$first" "$second"; do
      grep -q "100% tests passed" "$dir/side_by_side.log" || tail -40 "$dir/side_by_side.log"
    done
    echo "satranc: the window tests failed when run side by side (round $round)" >&2
    exit 1
  fi
done
echo "window tests side by side: $rounds rounds green"
