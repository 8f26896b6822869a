#!/usr/bin/env bash
# The Windows build's tests: the unit and whole-program tests built for
# Windows and run under Wine, then the program from the zip under Wine on
# Xvfb (its pictures, keys and endings), driven by the Linux build's
# window suite.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages wine wine64 xvfb xdotool x11-apps x11-xkb-utils xauth unzip

tools/windows.sh --tests
jobs=$(nproc)

# A fresh Wine prefix of our own, without the .NET and HTML engines
# (nothing here needs them, and they are not installed).
export WINEPREFIX=$PWD/build/windows/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true' EXIT
echo "== a Wine prefix"
env -u DISPLAY wineboot -i >/dev/null 2>&1
wineserver -w

echo "== unit and whole-program tests for Windows, under Wine"
ctest --test-dir build/windows/game --output-on-failure -j"$jobs"
wineserver -k 2>/dev/null || true
wineserver -w

echo "== the Windows program from the zip, in a window under Wine"
unpacked=$(mktemp -d)
unzip -q build/windows/satranc-windows-x64.zip -d "$unpacked"
cmake -S . -B build/test >/dev/null
cmake --build build/test --target satranc_wine_e2e -j"$jobs" >/dev/null
SATRANC_WINDOWS_EXE=$unpacked/satranc/satranc.exe ctest --test-dir build/test -L wine --output-on-failure
rm -rf "$unpacked"
