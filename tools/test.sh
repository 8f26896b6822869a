#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the unit and
# whole-program tests, the benchmarks once, the same tests under
# AddressSanitizer and UBSan, the real window under Xvfb and in a headless
# Wayland compositor (natively and through XWayland), the browser version
# in headless Chromium, the Windows build under Wine, a bounded fuzzing run,
# the Debian package, the arm64 build under QEMU and the release.
#
# Each of these is a part (run_part, tools/setup/parts.sh): every part runs,
# whatever the ones before it did, and the command ends with a summary of
# the parts that failed or could not run here (their release's archive
# lacks a package they need) and of the tests that skipped. It exits with
# 0 only when every part that ran passed and nothing that this machine
# could have run was left out.
#
# SATRANC_CROSS_ARCHES names the other architectures tested under QEMU
# (tools/suites/test_cross.sh): arm64 unless told otherwise, e.g. "arm64 armhf".
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev clang libclang-rt-dev libx11-dev libxtst-dev \
  xvfb xdotool x11-apps x11-xkb-utils x11-utils xauth sway grim wtype xwayland passwd util-linux \
  mutter dbus-daemon python3-gi

jobs=$(nproc)
fuzz_seconds=${SATRANC_FUZZ_SECONDS:-60}
start_parts

run_part "layers" tools/check/check_layers.sh
run_part "layout" tools/check/check_format.sh

# Tests that skip where a library of this system has a fault of its own
# that the program cannot avoid; each names the fault in its message.
system_faults=(
  'WaylandTest\.TheKeyboardComingWithAKeyHeldTypesNothing$'
  "this system's SDL crashes on a keyboard that comes with a key held"
)

# The Windows window tests run in their own part, with the Windows build.
build_and_test() {
  cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSATRANC_BENCHMARKS=ON >/dev/null
  cmake --build build/test -j"$jobs" >/dev/null
  ctest_noting_skips "${system_faults[@]}" -- --test-dir build/test --output-on-failure -j"$jobs" -LE wine
}
run_part "build and test (RelWithDebInfo, with benchmarks)" build_and_test

# Each benchmark once, for as short a time as it allows: they must still
# run, and the figures are at hand (nothing is asserted on them). Google
# Benchmark 1.8 and later take the time with its unit; Debian 12's (1.7)
# reads a bare number of seconds.
benchmarks() {
  local min_time=0.01
  if dpkg --compare-versions "$(dpkg-query -W -f='${Version}' libbenchmark-dev)" ge 1.8; then
    min_time=0.01s
  fi
  build/test/tests/bench/satranc_bench --benchmark_min_time="$min_time"
}
run_part "benchmarks, once each" benchmarks

# The band buffer's failure is made by a preloaded dlsym, which the
# sanitizer's runtime cannot live with: that test runs in the build above.
sanitized() {
  cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DSATRANC_SANITIZE=ON >/dev/null
  cmake --build build/sanitize -j"$jobs" >/dev/null
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest_noting_skips 'WithoutItsBandBuffer' 'a preloaded dlsym and the sanitizer do not go together' \
    "${system_faults[@]}" -- \
    --test-dir build/sanitize --output-on-failure -j"$jobs" -LE wine
}
run_part "build and test with AddressSanitizer and UndefinedBehaviorSanitizer" sanitized

run_part "window tests side by side" tools/suites/test_e2e_side_by_side.sh 3 build/test build/sanitize
run_part "browser" tools/suites/test_web.sh
run_part "Windows" tools/suites/test_windows.sh

fuzz() {
  echo "== fuzz the whole program's key input for ${fuzz_seconds}s"
  CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSATRANC_FUZZ=ON \
    -DSATRANC_SANITIZE=ON -DSATRANC_WITH_SDL=OFF -DSATRANC_TOOLS=OFF -DSATRANC_TESTS=OFF >/dev/null
  cmake --build build/fuzz --target satranc-fuzz -j"$jobs" >/dev/null
  local corpus
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  cp tests/fuzz/corpus/* "$corpus"/
  # A failing input is written into build/fuzz/, not into the source tree.
  build/fuzz/satranc-fuzz -max_total_time="$fuzz_seconds" -timeout=10 -dict=tests/fuzz/keys.dict \
    -artifact_prefix=build/fuzz/ "$corpus" tests/fuzz/corpus 2>build/fuzz/fuzz.log ||
    { tail -50 build/fuzz/fuzz.log; exit 1; }
  tail -2 build/fuzz/fuzz.log
  echo "fuzz: no faults in ${fuzz_seconds}s"
}
run_part "fuzzing" fuzz

run_part "Debian package" tools/suites/test_package.sh
for arch in ${SATRANC_CROSS_ARCHES-arm64}; do
  run_part "$arch under QEMU" tools/suites/test_cross.sh "$arch"
done
run_part "release" tools/suites/test_release.sh

parts_summary
