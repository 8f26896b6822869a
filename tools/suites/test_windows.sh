#!/usr/bin/env bash
# The Windows build's tests: the zip (the same bytes from a second build
# from scratch; README.txt as Windows' editors read it; the exe's resources),
# the unit and whole-program tests built for Windows and run under Wine,
# then the program from the zip under Wine on Xvfb (its pictures, keys,
# endings, icon and place on the screen), driven by the Linux build's
# window suite.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh
ensure_packages wine wine64 xvfb xdotool x11-apps x11-xkb-utils xauth unzip icoutils

fail() {
  echo "test_windows.sh: $*" >&2
  exit 1
}

# Every step that waits on Wine has a time limit (with_time_limit, from
# deps.sh): a Wine server that never settles would otherwise hang the run.

out=build/windows
tools/dist/windows.sh --tests
jobs=$(nproc)

echo "== the same bytes from a second build, compiled and linked anew"
sums() { sha256sum "$out/satranc.exe" "$out/satranc-windows-x64.zip"; }
first=$(sums)
rm -rf "$out/game"
sleep 1  # the files put into the zip anew get other times
tools/dist/windows.sh --tests >/dev/null
[ "$(sums)" = "$first" ] || fail "a second build gave other bytes:"$'\n'"$first"$'\n'"$(sums)"

echo "== the zip and the exe's resources"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$out/satranc-windows-x64.zip" -d "$unpacked"
readme=$unpacked/satranc/README.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "README.txt does not begin with the UTF-8 byte-order mark"
if LC_ALL=C grep -qv $'\r$' "$readme"; then fail "README.txt has a line without CRLF"; fi
exe=$unpacked/satranc/satranc.exe
# Every resource in Turkish (1055 = 0x041F).
resources=$(wrestool -l "$exe")
if grep -v -- '--language=1055' <<<"$resources" | grep -q .; then
  fail "resources not in Turkish:"$'\n'"$resources"
fi
wrestool -x --type=14 "$exe" >"$unpacked/icon.ico"
sizes=$(icotool -l "$unpacked/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | tr '\n' ' ')
[ "$sizes" = "16 20 24 32 40 48 64 96 128 256 " ] || fail "the exe's icon has the sizes $sizes"
version=$(wrestool -x --raw --type=16 "$exe" | iconv -c -f UTF-16LE -t UTF-8 | tr '\0' ' ')
for field in 041F04B0 CompanyName LegalCopyright "Copyright © 2026" "Satranç - iki kişilik"; do
  grep -q "$field" <<<"$version" || fail "the version information has no $field"
done

# A fresh Wine prefix of our own, without the .NET and HTML engines
# (nothing here needs them, and they are not installed).
export WINEPREFIX=$PWD/build/windows/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
trap 'rm -rf "$unpacked"; timeout 30 wineserver -k 2>/dev/null || true' EXIT
echo "== a Wine prefix"
with_time_limit 180 "making the Wine prefix (wineboot)" env -u DISPLAY wineboot -i >/dev/null 2>&1
with_time_limit 60 "waiting for wineboot's Wine server to end" wineserver -w

echo "== unit and whole-program tests for Windows, under Wine"
ctest --test-dir build/windows/game --output-on-failure -j"$jobs"
with_time_limit 30 "ending the tests' Wine server" wineserver -k 2>/dev/null || true
with_time_limit 60 "waiting for the tests' Wine server to end" wineserver -w

echo "== the Windows program from the zip, in a window under Wine"
cmake -S . -B build/test >/dev/null
cmake --build build/test --target satranc_wine_e2e -j"$jobs" >/dev/null
SATRANC_WINDOWS_EXE=$exe ctest --test-dir build/test -L wine --output-on-failure
