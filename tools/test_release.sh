#!/usr/bin/env bash
# The release (tools/release.sh), made twice: every file of it is there,
# SHA256SUMS holds for them, the packages are of their architectures, and
# the second run gives the same sums as the first.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
  echo "test_release: $*" >&2
  exit 1
}
version=$(sed -n 's/^project(satranc VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
debian_version=$(dpkg-parsechangelog -l data/debian/changelog -SVersion)

echo "== the release, twice: the same sums"
tools/release.sh >/dev/null
first=$(cat build/release/SHA256SUMS)
tools/release.sh >/dev/null
[ "$(cat build/release/SHA256SUMS)" = "$first" ] ||
  fail "two runs gave different sums:"$'\n'"$(diff <(echo "$first") build/release/SHA256SUMS)"

expected="SHA256SUMS
satranc-$version-web.zip
satranc-$version-windows-x64.zip
satranc-$version.html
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
echo "release: $(($(wc -l <build/release/SHA256SUMS))) files, the same sums from two runs"
