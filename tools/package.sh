#!/usr/bin/env bash
# Builds the Debian package build/package/satranc_<version>-1_<arch>.deb:
# Debian's hardening build flags, a stripped binary in /usr/games, the
# dependencies dpkg-shlibdeps finds. Two runs give the same bytes: every
# time stamp is the date of the newest entry of the Debian changelog.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev file

build=${SATRANC_PACKAGE_DIR:-build/package}
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/debian/changelog -STimestamp)
export SOURCE_DATE_EPOCH
# CMake takes CXXFLAGS and LDFLAGS from the environment; the preprocessor's
# flags (the fortified functions) go along with the compiler's.
# Every hardening feature, binding at start-up too.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# The build folder's path is mapped away too, so the package does not depend
# on where it was built.
export CXXFLAGS="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$(realpath -m "$build")=build"

rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DSATRANC_INSTALL_BINDIR=games -DSATRANC_DEBIAN_PACKAGE=ON \
  -DSATRANC_TESTS=OFF -DSATRANC_TOOLS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
ls "$build"/satranc_*.deb
