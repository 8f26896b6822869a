#!/usr/bin/env bash
# The program built for another architecture (arm64 by default, or armhf)
# with Debian's cross toolchain, tested here under QEMU's user emulation:
# its package (the same bytes from a build on disk and on a tmpfs, lintian),
# the unit tests, satranc-shot's pictures against this machine's for the
# same keys, byte for byte, and the window under Xvfb: moves typed into it,
# shown as the in-memory run of this machine shows them, and its endings.
#
#   tools/suites/test_cross.sh [arm64|armhf]
#
# The emulator is put before each program of the architecture; the
# architecture's libraries are this machine's multiarch ones.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh
. tools/setup/cross.sh

arch=${1:-arm64}
ensure_cross "$arch"
ensure_packages qemu-user-static "libgtest-dev:$arch" libgtest-dev libx11-dev libxtst-dev \
  xvfb xdotool x11-apps x11-xkb-utils xauth
emulator=$(cross_emulator "$arch")
jobs=$(nproc)
fail() {
  echo "test_cross: $*" >&2
  exit 1
}

tools/suites/test_package.sh --arch "$arch"

echo "== the program, its unit tests and satranc-shot for $arch"
build=build/cross-$arch
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$PWD/$(cross_toolchain "$arch")" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" >/dev/null
cmake --build "$build" -j"$jobs" --target satranc satranc_tests satranc-shot >/dev/null
# This machine's build: its satranc-shot, and the window tests that drive
# the emulated program.
cmake -S . -B build/test >/dev/null
cmake --build build/test -j"$jobs" --target satranc-shot satranc_e2e >/dev/null

echo "== unit tests for $arch under $emulator"
with_time_limit 900 "the unit tests for $arch under QEMU" \
  "$emulator" "$build/tests/satranc_tests" --gtest_brief=1

echo "== satranc-shot for $arch against this machine's"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
# The credits panel; the board; a game with captures and a refused move;
# the line editor's keys; the end by "mt"; each at scale 1 and 3.
printf '' >"$shots/credits"
printf 'x' >"$shots/board"
printf 'xe7\ne5\nd2\nd4\na7\na4\ne5\nd4\nd1\nd4\nb8\nc6\nd4\nd7\ne8\nd7\n' >"$shots/game"
printf 'xe7\\b\\e\x04\x06\ne5\n' >"$shots/editing"
printf 'xe7\ne5\nmt\n' >"$shots/ended"
for keys in credits board game editing ended; do
  for scale in 1 3; do
    build/test/satranc-shot --scale "$scale" --keys "$shots/$keys" "$shots/$keys-$scale-native.png" 2>/dev/null
    with_time_limit 300 "satranc-shot for $arch under QEMU" "$emulator" "$build/satranc-shot" \
      --scale "$scale" --keys "$shots/$keys" "$shots/$keys-$scale-$arch.png" 2>/dev/null
    cmp "$shots/$keys-$scale-native.png" "$shots/$keys-$scale-$arch.png" ||
      fail "the $keys picture at scale $scale differs between $arch and this machine"
  done
done
echo "satranc-shot: 10 pictures of $arch the same as this machine's, byte for byte"

echo "== the $arch program in a window under Xvfb, under $emulator"
# The moves of a game, the line editor, Turkish letters, the endings by
# "mt", by a key while black's move is drawn, and by Ctrl+Pause (255).
# The program is several times slower under the emulator, and more so on a
# busy machine: the tests' deadlines are three times the native ones.
SATRANC_E2E_PROGRAM="$emulator $build/satranc" SATRANC_E2E_DEADLINE_FACTOR=3 with_time_limit 900 "the window tests for $arch under QEMU" \
  build/test/tests/e2e/satranc_e2e --gtest_brief=1 \
  --gtest_filter='PlayTest.*:EndingTest.*:*BreakTest.*CtrlPause*:CommandLineTest.*'
echo "test_cross: $arch passed"
