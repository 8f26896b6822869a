#!/usr/bin/env bash
# The release (tools/dist/release.sh), made twice, the second time from a copy
# of the tree at a path with a space, Turkish letters and an @: every file
# of it is there, SHA256SUMS holds for them, the packages are of their
# architectures, BUILDINFO names the versions, and the second run gives
# the same sums as the first.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh
fail() {
  echo "test_release: $*" >&2
  exit 1
}
version=$(sed -n 's/^project(satranc VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
debian_version=$(dpkg-parsechangelog -l data/debian/changelog -SVersion)

echo "== the release"
tools/dist/release.sh >/dev/null
first=$(cat build/release/SHA256SUMS)

windows_zip=satranc-$version-windows-x64.zip$'\n'
if grep -q '^  not made: ' build/release/BUILDINFO; then
  windows_zip=
  note_skip "the Windows zip of the release" "$(sed -n 's/^  not made: //p' build/release/BUILDINFO)"
fi
expected="BUILDINFO
SHA256SUMS
satranc-$version-web.zip
${windows_zip}satranc-$version.html
satranc-$version.tar.gz
satranc_${debian_version}_amd64.deb
satranc_${debian_version}_arm64.deb
satranc_${debian_version}_armhf.deb"
[ "$(cd build/release && LC_ALL=C ls)" = "$expected" ] ||
  fail "build/release holds:"$'\n'"$(ls build/release)"
(cd build/release && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not hold"
for arch in amd64 arm64 armhf; do
  [ "$(dpkg-deb -f "build/release/satranc_${debian_version}_$arch.deb" Architecture)" = "$arch" ] ||
    fail "the $arch package is not labelled $arch"
done
for what in "^Debian: " "libsdl2-dev:$(dpkg --print-architecture) " "emscripten " "g++ says: "; do
  grep -q "$what" build/release/BUILDINFO || fail "BUILDINFO names no $what"
done
# The listing is read whole first: grep -q stops at its match, and under
# pipefail the unzip still writing into the pipe would fail the check.
web_files=$(unzip -Z1 "build/release/satranc-$version-web.zip")
for file in LICENSE.txt FONT-LICENSE.txt; do
  grep -qx "satranc-$version-web/$file" <<<"$web_files" || fail "the web zip holds no $file"
done

# The copy is the working tree as it is, with its git data, without build/.
elsewhere="build/release-elsewhere/şah mat@x/satranç"
echo "== the release again, from \"$elsewhere\""
rm -rf build/release-elsewhere
mkdir -p "$elsewhere"
tar -c --exclude=./build . | tar -x -C "$elsewhere"
"$elsewhere/tools/dist/release.sh" >/dev/null
[ "$(cat "$elsewhere/build/release/SHA256SUMS")" = "$first" ] ||
  fail "the release from \"$elsewhere\" has other sums:"$'\n'"$(diff <(echo "$first") "$elsewhere/build/release/SHA256SUMS")"
rm -rf build/release-elsewhere
echo "release: $(($(wc -l <build/release/SHA256SUMS))) files, the same sums from two paths"
