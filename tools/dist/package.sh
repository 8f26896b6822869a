#!/usr/bin/env bash
# Builds the Debian package build/package/satranc_<version>_<arch>.deb:
# Debian's hardening build flags, a stripped binary in /usr/games, the
# dependencies dpkg-shlibdeps finds, the control file dpkg-gencontrol
# writes from data/debian/control (Installed-Size by dpkg's own count,
# whatever the build folder's filesystem), the archive dpkg-deb makes.
# Two runs give the same bytes: every time stamp is the date of the newest
# entry of the Debian changelog.
#
#   tools/dist/package.sh                 for this machine
#   tools/dist/package.sh --arch arm64    cross-built for arm64 or armhf, with
#                                    Debian's cross toolchain and the
#                                    architecture's libraries (multiarch)
#                                    into build/package-ARCH/
#
# SATRANC_PACKAGE_DIR overrides the build folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
umask 022
. tools/setup/deps.sh

arch=$(dpkg --print-architecture)
if [ "${1:-}" = --arch ]; then
  [ $# -eq 2 ] || { echo "usage: tools/dist/package.sh [--arch ARCH]" >&2; exit 2; }
  arch=$2
fi
native=$(dpkg --print-architecture)
build_dir=build/package
cmake_args=()
if [ "$arch" != "$native" ]; then
  build_dir=build/package-$arch
  . tools/setup/cross.sh
  ensure_cross "$arch"
  cmake_args+=(-DCMAKE_TOOLCHAIN_FILE="$PWD/$(cross_toolchain "$arch")"
              -DCMAKE_CROSSCOMPILING_EMULATOR="$(cross_emulator "$arch")")
fi
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev file xz-utils
build=${SATRANC_PACKAGE_DIR:-$build_dir}

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/debian/changelog -STimestamp)
export SOURCE_DATE_EPOCH
# The architecture the package is for: dpkg-buildflags, dpkg-shlibdeps and
# dpkg-gencontrol all read it from here.
eval "$(dpkg-architecture -a"$arch" -s 2>/dev/null)"
export DEB_HOST_ARCH DEB_HOST_GNU_TYPE DEB_HOST_MULTIARCH
# CMake takes CFLAGS (the Wayland protocols' generated code), CXXFLAGS and
# LDFLAGS from the environment; the preprocessor's
# flags (the fortified functions) go along with the compiler's.
# Every hardening feature, binding at start-up too.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# The source and build folders' paths are mapped away, so the package does
# not depend on where it was built: dpkg-buildflags maps the source folder
# only where its path holds no character outside a small set (no space, no
# letter beyond ASCII, no @), so both maps are given here, the build
# folder's last, as it lies inside the source folder and the last map that
# matches wins. CMake hands the flags to a shell (make's or ninja's), which
# reads the quotes, so a path may hold spaces; a quote in it is escaped.
shell_quoted() {
  printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}
prefix_maps="-ffile-prefix-map=$(shell_quoted "$PWD")=. -ffile-prefix-map=$(shell_quoted "$(realpath -m "$build")")=build"
export CFLAGS="$CPPFLAGS $CFLAGS $prefix_maps"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS $prefix_maps"

# The folder is emptied, not removed: it may be a mount point (the check
# of a build on a tmpfs).
mkdir -p "$build"
find "$build" -mindepth 1 -maxdepth 1 -exec rm -rf {} +
log=$build/build.log
# The end of the log goes to standard error: the package's path is this
# script's only output, which callers keep or throw away.
#   build_failed STEP LINES
build_failed() {
  tail -"$2" "$log" >&2
  echo "satranc: $1 of the $arch package failed (the whole log: $log)" >&2
  exit 1
}
{
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DSATRANC_INSTALL_BINDIR=games -DSATRANC_DEBIAN_PACKAGE=ON \
    -DSATRANC_TESTS=OFF -DSATRANC_TOOLS=OFF "${cmake_args[@]}" &&
    cmake --build "$build" -j"$(nproc)" &&
    DESTDIR=$PWD/$build/debian/satranc cmake --install "$build"
} >"$log" 2>&1 || build_failed "the build" 40

# dpkg's tools read debian/control and debian/changelog, and the files
# of the package in debian/satranc.
root=$build/debian/satranc
cp data/debian/control data/debian/changelog "$build/debian/"
mkdir -p "$root/DEBIAN"
(
  cd "$build"
  # The program and the EGL stand-in SDL 2's Wayland driver loads in
  # place of the system's GL (docs/window.md).
  dpkg-shlibdeps -Tdebian/substvars debian/satranc/usr/games/satranc \
    debian/satranc/usr/lib/satranc/libsatranc-egl-stand-in.so &&
    dpkg-gencontrol -psatranc -Pdebian/satranc -Tdebian/substvars -fdebian/files
) >>"$log" 2>&1 || build_failed "dpkg-shlibdeps or dpkg-gencontrol" 20
# The control file's checksums of every file, written after the size is
# counted, as Debian's own packages have it.
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$root" "$build" >>"$log" 2>&1 || build_failed dpkg-deb 20
ls "$build"/satranc_*.deb
