#!/usr/bin/env bash
# Builds the Windows program on Debian: one static build/windows/satranc.exe
# that needs nothing installed, and build/windows/satranc-windows-x64.zip
# with it, the licences and a short README.txt.
#
# SDL2 is built from Debian's own source package with Debian's mingw-w64
# cross compiler, trimmed to what the game uses (a window, its surface and
# the keyboard), and kept in build/windows/deps between runs.
#
#   tools/dist/windows.sh           the exe and the zip
#   tools/dist/windows.sh --tests   also GoogleTest and the unit tests, for
#                              tools/suites/test_windows.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh

with_tests=OFF
[ "${1:-}" = "--tests" ] && with_tests=ON

ensure_packages g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 cmake \
  ninja-build dpkg-dev zip googletest

out=$PWD/build/windows
deps=$out/deps
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)
triplet=x86_64-w64-mingw32
mkdir -p "$out"

# Runs a build step, showing its output only when it fails.
quiet() {
  local log
  log=$(mktemp)
  "$@" >"$log" 2>&1 || { tail -40 "$log" >&2; rm -f "$log"; echo "satranc: failed: $*" >&2; return 1; }
  rm -f "$log"
}

# Debian's source package of SDL2: a private package list made from the
# machine's own sources (the same archives, as deb-src), so the system's
# lists are left alone.
fetch_sdl2_source() {
  local apt=$out/apt
  rm -rf "$apt" "$out/sdl2-source"
  mkdir -p "$apt/lists/partial" "$apt/sources.list.d" "$out/sdl2-source"
  : >"$apt/sources.list"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$apt/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  # An archive without sources (a third party's) only fails its own list.
  local opts=(-q -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d"
    -o Dir::State::Lists="$apt/lists" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update >/dev/null || true
  # A mirror that lists no such source package, or does not serve its
  # files, leaves the Windows build impossible here.
  local log=$out/sdl2-source.log
  if ! (cd "$out/sdl2-source" && LC_ALL=C apt-get "${opts[@]}" source --download-only libsdl2) >"$log" 2>&1; then
    cat "$log" >&2
    if grep -Eq "Unable to find a source package|Failed to fetch .* 404" "$log"; then
      cannot_run "the mirror of $(host_release) has no source package libsdl2 for SDL2 on Windows"
    fi
    echo "satranc: could not fetch the source package libsdl2" >&2
    exit 1
  fi
  (cd "$out/sdl2-source" && dpkg-source -x --no-check ./*.dsc sdl2 >/dev/null)
}

build_sdl2() {
  echo "== SDL2 for Windows from Debian's source package"
  fetch_sdl2_source
  # No audio, joystick, haptic, sensor, power, locale or renderer: the game
  # draws into the window's own surface and reads the keyboard.
  cmake -S "$out/sdl2-source/sdl2" -B "$out/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$deps" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_CCACHE=OFF \
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_OPENGL=OFF \
    -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_DIRECTX=OFF -DSDL_RENDER_D3D=OFF -DSDL_XINPUT=OFF \
    -DSDL_WASAPI=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DISKAUDIO=OFF >/dev/null
  quiet cmake --build "$out/sdl2-build" -j"$jobs"
  cmake --install "$out/sdl2-build" >/dev/null
  # The licence goes into the zip.
  cp "$out/sdl2-source/sdl2/LICENSE.txt" "$deps/SDL2-LICENSE.txt"
}

build_googletest() {
  echo "== GoogleTest for Windows from Debian's sources"
  cmake -S /usr/src/googletest -B "$out/googletest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_GMOCK=OFF >/dev/null
  quiet cmake --build "$out/googletest-build" -j"$jobs"
  cmake --install "$out/googletest-build" >/dev/null
}

[ -f "$deps/lib/libSDL2.a" ] && [ -f "$deps/SDL2-LICENSE.txt" ] || build_sdl2
if [ "$with_tests" = ON ] && [ ! -f "$deps/lib/libgtest.a" ]; then build_googletest; fi

echo "== satranc.exe"
# The tests run under Wine.
cmake -S . -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_FIND_ROOT_PATH="$deps" -DSATRANC_TOOLS=OFF -DSATRANC_TESTS="$with_tests" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
quiet cmake --build "$out/game" -j"$jobs"
cp "$out/game/satranc.exe" "$out/satranc.exe"

echo "== satranc-windows-x64.zip"
# The same sources give the same zip: every entry dated at the last
# commit (SOURCE_DATE_EPOCH when set, as in a release), with fixed
# permissions, in a fixed order, with no extra fields (owners, Unix
# times). Zip keeps local time, so the dates are written in UTC.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 315532800)}
stage=$out/zip
rm -rf "$stage"
mkdir -p "$stage/satranc"
cp "$out/satranc.exe" "$stage/satranc/"
# Text for Notepad: CRLF line ends, and the UTF-8 byte-order mark where
# there is more than ASCII, which older Notepads need to read it as UTF-8.
windows_text() {
  if LC_ALL=C grep -q $'[\x80-\xff]' "$1"; then printf '\357\273\277'; fi
  sed 's/$/\r/' "$1"
}
windows_text cmake/windows/README.txt >"$stage/satranc/README.txt"
windows_text LICENSE >"$stage/satranc/LICENSE.txt"
windows_text "$deps/SDL2-LICENSE.txt" >"$stage/satranc/SDL2-LICENSE.txt"
windows_text fonts/OFL-Terminus.txt >"$stage/satranc/FONT-LICENSE.txt"
# The runtime linked into the exe: winpthreads (under the C++ runtime's
# threads) and the rest of mingw-w64's C runtime.
windows_text /usr/share/doc/mingw-w64-common/copyright >"$stage/satranc/MINGW-W64-LICENSE.txt"
entries=(satranc/ satranc/satranc.exe satranc/README.txt satranc/LICENSE.txt
  satranc/SDL2-LICENSE.txt satranc/FONT-LICENSE.txt satranc/MINGW-W64-LICENSE.txt)
chmod 755 "$stage/satranc" "$stage/satranc/satranc.exe"
chmod 644 "$stage"/satranc/*.txt
(cd "$stage" && TZ=UTC touch -h -d "@$epoch" "${entries[@]}")
rm -f "$out/satranc-windows-x64.zip"
(cd "$stage" && TZ=UTC zip -q -X -9 "$out/satranc-windows-x64.zip" "${entries[@]}")
ls -l "$out/satranc.exe" "$out/satranc-windows-x64.zip" | awk '{print $5, $9}'
