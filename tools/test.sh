#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the unit and
# whole-program tests, the benchmarks once, the same tests under
# AddressSanitizer and UBSan, the real window under Xvfb and in a headless
# Wayland compositor (natively and through XWayland), the browser version
# in headless Chromium, the Windows build under Wine, a bounded fuzzing run,
# the Debian package, the arm64 build under QEMU and the release.
#
# SATRANC_CROSS_ARCHES names the other architectures tested under QEMU
# (tools/test_cross.sh): arm64 unless told otherwise, e.g. "arm64 armhf".
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev clang libclang-rt-dev libx11-dev libxtst-dev \
  xvfb xdotool x11-apps x11-xkb-utils xauth sway grim wtype xwayland passwd util-linux \
  mutter dbus-daemon python3-gi

jobs=$(nproc)
fuzz_seconds=${SATRANC_FUZZ_SECONDS:-60}

tools/check_layers.sh
tools/check_format.sh

echo "== build and test (RelWithDebInfo, with benchmarks)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSATRANC_BENCHMARKS=ON >/dev/null
cmake --build build/test -j"$jobs" >/dev/null
ctest --test-dir build/test --output-on-failure -j"$jobs"

# Each benchmark once, for as short a time as it allows: they must still
# run, and the figures are at hand (nothing is asserted on them). A bare
# number of seconds is what Debian 12's Google Benchmark reads; later ones
# take it too.
echo "== benchmarks, once each"
build/test/tests/bench/satranc_bench --benchmark_min_time=0.01

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DSATRANC_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j"$jobs" >/dev/null
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

tools/test_e2e_side_by_side.sh 3 build/test build/sanitize

tools/test_web.sh
tools/test_windows.sh

echo "== fuzz the whole program's key input for ${fuzz_seconds}s"
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSATRANC_FUZZ=ON \
  -DSATRANC_SANITIZE=ON -DSATRANC_WITH_SDL=OFF -DSATRANC_TOOLS=OFF -DSATRANC_TESTS=OFF >/dev/null
cmake --build build/fuzz --target satranc-fuzz -j"$jobs" >/dev/null
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/corpus/* "$corpus"/
# A failing input is written into build/fuzz/, not into the source tree.
build/fuzz/satranc-fuzz -max_total_time="$fuzz_seconds" -timeout=10 -dict=tests/fuzz/keys.dict \
  -artifact_prefix=build/fuzz/ "$corpus" tests/fuzz/corpus 2>build/fuzz/fuzz.log || { tail -50 build/fuzz/fuzz.log; exit 1; }
tail -2 build/fuzz/fuzz.log
echo "fuzz: no faults in ${fuzz_seconds}s"

tools/test_package.sh
for arch in ${SATRANC_CROSS_ARCHES-arm64}; do
  tools/test_cross.sh "$arch"
done
tools/test_release.sh
