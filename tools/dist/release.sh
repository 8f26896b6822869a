#!/usr/bin/env bash
# Makes a release of the last commit in build/release/: the Debian
# packages for amd64, arm64 and armhf (tools/dist/package.sh), the Windows zip
# (tools/dist/windows.sh), the browser version as one file and as a zip of the
# page to serve (tools/dist/web.sh), the source as a tarball of the commit
# (git archive), BUILDINFO (the versions of the tools and libraries it was
# made with) and SHA256SUMS of them all. Installs what is missing. Needs a
# git checkout: a release is of a commit. Where this machine's archive
# lacks what the Windows build needs, the release is made without the
# Windows zip, and BUILDINFO and the script's last words say why.
#
# Two runs give the same bytes: every time stamp in the archives is the
# last commit's (SOURCE_DATE_EPOCH), each lists its files in one order
# (the C locale's), and the packages take their time from the Debian
# changelog.
set -euo pipefail
cd "$(dirname "$0")/../.."
umask 022
. tools/setup/deps.sh
ensure_packages git zip unzip gzip coreutils
# The tree's own checkout, not one that a tarball was unpacked inside.
[ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ] && git rev-parse -q --verify HEAD >/dev/null ||
  { echo "release: needs a git checkout (the release is of its last commit), which $PWD is not" >&2; exit 1; }

version=$(sed -n 's/^project(satranc VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt" >&2; exit 1; }
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
# Zip keeps local times: the same in every time zone.
export TZ=UTC
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: the tree has changes that are not committed; the release is of the last commit" >&2
fi

out=build/release
rm -rf "$out"
mkdir -p "$out"
# Stamps the files of a folder with the commit's time and zips them into
# ZIP, in the C locale's order of their paths, with no extra attributes.
#   zip_folder FOLDER ZIP
zip_folder() {
  local zip
  zip=$(realpath -m "$2")
  find "$1" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
  (cd "$1" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | zip -q -X -9 -D "$zip" -@)
}

# The Debian package's version of each tool and library the release was
# made with, in the order given; a package that is not installed is
# named as such.
#   package_versions PACKAGE...
package_versions() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='  ${binary:Package} ${Version} (source ${source:Package})\n' "$pkg" 2>/dev/null ||
      echo "  $pkg not installed"
  done
}

# What the release was made with: the machine's Debian, and the versions
# of the compilers and libraries that went into each file.
build_info() {
  echo "satranc $version, of commit $(git rev-parse HEAD)"
  echo "Debian: $(. /etc/os-release && echo "$PRETTY_NAME") ($(cat /etc/debian_version)), on $native"
  echo "The Debian packages (GCC, SDL, libpng; Debian's cross compilers for arm64 and armhf):"
  # A library's package is listed once for each architecture it is
  # installed for.
  package_versions g++ cpp cmake dpkg-dev libsdl2-dev libpng-dev g++-aarch64-linux-gnu \
    g++-arm-linux-gnueabihf
  # sdl2-compat carries SDL 2's interface over SDL 3.
  if dpkg-query -W libsdl3-0 >/dev/null 2>&1; then package_versions libsdl3-0; fi
  echo "  g++ says: $(g++ -dumpfullversion)"
  echo "The Windows zip (mingw-w64, SDL2 built from Debian's source package):"
  if [ -n "$windows_not_built" ]; then
    echo "  not made: $windows_not_built"
  else
    package_versions g++-mingw-w64-x86-64-posix mingw-w64-common binutils-mingw-w64-x86-64
    local dsc
    for dsc in build/windows/sdl2-source/*.dsc; do
      [ -f "$dsc" ] && echo "  SDL2 source: $(basename "$dsc" .dsc)"
    done
  fi
  echo "The browser version:"
  package_versions emscripten nodejs
}

native=$(dpkg --print-architecture)
for arch in amd64 arm64 armhf; do
  echo "== the Debian package for $arch"
  if [ "$arch" = "$native" ]; then
    deb=$(tools/dist/package.sh)
  else
    deb=$(tools/dist/package.sh --arch "$arch")
  fi
  cp "$deb" "$out/"
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

echo "== the Windows zip"
# tools/dist/windows.sh dates its entries at the commit and orders them itself.
windows_status=0
# Its reason, when it cannot run here, is the release's to tell.
env -u SATRANC_PART_NOTES tools/dist/windows.sh >/dev/null 2>"$stage/windows.err" || windows_status=$?
cat "$stage/windows.err" >&2
windows_not_built=
case $windows_status in
  0) cp build/windows/satranc-windows-x64.zip "$out/satranc-$version-windows-x64.zip" ;;
  "$SATRANC_CANNOT_RUN") windows_not_built=$(sed -n 's/^satranc: not run: //p' "$stage/windows.err" | tail -1) ;;
  *) exit "$windows_status" ;;
esac

echo "== the browser version"
tools/dist/web.sh >/dev/null
cp build/web/satranc.html "$out/satranc-$version.html"
mkdir -p "$stage/web/satranc-$version-web"
# Everything tools/dist/web.sh built: the served page (its script and module,
# the manifest, the service worker, the icons), README.txt saying it needs
# a web server and how to serve it, and the single file that plays from
# disk.
cp -r build/web/. "$stage/web/satranc-$version-web/"
# The licences of what the page holds: the program's, and the font's,
# whose glyphs are compiled in (the pages carry them too).
cp LICENSE "$stage/web/satranc-$version-web/LICENSE.txt"
cp fonts/OFL-Terminus.txt "$stage/web/satranc-$version-web/FONT-LICENSE.txt"
zip_folder "$stage/web" "$out/satranc-$version-web.zip"

echo "== the source"
git -c tar.umask=022 archive --format=tar --prefix="satranc-$version/" HEAD | gzip -9 -n >"$out/satranc-$version.tar.gz"

build_info >"$out/BUILDINFO"

(cd "$out" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort |
  xargs sha256sum >SHA256SUMS)
echo "release: $out"
cat "$out/SHA256SUMS"
if [ -n "$windows_not_built" ]; then
  echo "release: made without the Windows zip: $windows_not_built" >&2
fi
