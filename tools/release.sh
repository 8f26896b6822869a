#!/usr/bin/env bash
# Makes a release of the last commit in build/release/: the Debian
# packages for amd64, arm64 and armhf (tools/package.sh), the Windows zip
# (tools/windows.sh), the browser version as one file and as a zip of the
# page to serve (tools/web.sh), the source as a tarball of the commit
# (git archive), and SHA256SUMS of them all. Installs what is missing.
#
# Two runs give the same bytes: every time stamp in the archives is the
# last commit's (SOURCE_DATE_EPOCH), each lists its files in one order
# (the C locale's), and the packages take their time from the Debian
# changelog.
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022
. tools/deps.sh
ensure_packages git zip unzip gzip coreutils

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

native=$(dpkg --print-architecture)
for arch in amd64 arm64 armhf; do
  echo "== the Debian package for $arch"
  if [ "$arch" = "$native" ]; then
    deb=$(tools/package.sh)
  else
    deb=$(tools/package.sh --arch "$arch")
  fi
  cp "$deb" "$out/"
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

echo "== the Windows zip"
# tools/windows.sh dates its entries at the commit and orders them itself.
tools/windows.sh >/dev/null
cp build/windows/satranc-windows-x64.zip "$out/satranc-$version-windows-x64.zip"

echo "== the browser version"
tools/web.sh >/dev/null
cp build/web/satranc.html "$out/satranc-$version.html"
mkdir -p "$stage/web/satranc-$version-web"
# Everything tools/web.sh built: the served page (its script and module,
# the manifest, the service worker, the icons), README.txt saying it needs
# a web server and how to serve it, and the single file that plays from
# disk.
cp -r build/web/. "$stage/web/satranc-$version-web/"
zip_folder "$stage/web" "$out/satranc-$version-web.zip"

echo "== the source"
git -c tar.umask=022 archive --format=tar --prefix="satranc-$version/" HEAD | gzip -9 -n >"$out/satranc-$version.tar.gz"

(cd "$out" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort |
  xargs sha256sum >SHA256SUMS)
echo "release: $out"
cat "$out/SHA256SUMS"
