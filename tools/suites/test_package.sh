#!/usr/bin/env bash
# The Debian package and the desktop files, checked by Debian's own tools;
# then the package installed on a bare Debian (a minimal system of this
# machine's own release in a chroot), started there in a window on an X
# server of its own, played, and purged without leaving a file behind.
#
#   tools/suites/test_package.sh               all of it, for this machine
#   tools/suites/test_package.sh --arch arm64  the package cross-built for arm64
#                                       or armhf: its bytes and lintian
#
# The validators fail on errors and warnings; what they say besides (info
# and pedantic lines) goes to the log. Needs the network (Debian's mirror)
# and root for mounts, debootstrap and chroot (through sudo when not run
# as root).
# SATRANC_CHROOT_CACHE=1 keeps the fresh minimal system as a tarball in
# build/, so later runs here skip debootstrap; each run still unpacks it
# anew, so every install starts on a clean system.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh
. tools/setup/minbase.sh

native=$(dpkg --print-architecture)
arch=$native
if [ "${1:-}" = --arch ]; then
  [ $# -eq 2 ] || { echo "usage: tools/suites/test_package.sh [--arch ARCH]" >&2; exit 2; }
  arch=$2
fi
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev file lintian
if [ "$arch" = "$native" ]; then
  ensure_packages desktop-file-utils appstream appstream-compose librsvg2-common man-db \
    debootstrap libgtest-dev libx11-dev xvfb xdotool x11-apps x11-xkb-utils xauth
fi

stage_start=$SECONDS
stage() {
  echo "== $1 (after $((SECONDS - stage_start))s)"
}
fail() {
  echo "test_package: $*" >&2
  exit 1
}
# Runs a command that must succeed and print nothing at all.
silent() {
  local out
  out=$("$@" 2>&1) || fail "$1 failed:"$'\n'"$out"
  [ -z "$out" ] || fail "$1 complained:"$'\n'"$out"
}
# Runs a validator: it must succeed, and no line of what it says may match
# the pattern of its errors and warnings; the rest is shown.
#   validate NAME PATTERN COMMAND...
validate() {
  local name=$1 pattern=$2 out
  shift 2
  out=$("$@" 2>&1) || fail "$name failed:"$'\n'"$out"
  if printf '%s\n' "$out" | grep -E "$pattern" | grep -qv "$homepage_missing"; then
    fail "$name:"$'\n'"$out"
  fi
  [ -z "$out" ] || printf '%s\n' "$out" | sed "s/^/$name: /"
}
# The one warning that is taken as information: the project has no public
# home yet, so its AppStream data names no homepage, and AppStream 1.0
# warns of that. When it has a home, the link goes in and this goes.
homepage_missing=url-homepage-missing

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
app_id=io.github.satranc.satranc
version=$(sed -n 's/^project(satranc VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"
debian_version=$(dpkg-parsechangelog -l data/debian/changelog -SVersion)
# The package's revision sorts below any upload of the same version that
# Debian itself may make (1.0-1).
[ "${debian_version%%-*}" = "$version" ] ||
  fail "Debian's changelog is of version $debian_version, not of $version"
dpkg --compare-versions "$debian_version" lt "$version-1" ||
  fail "the revision of $debian_version does not sort below Debian's $version-1"

package_dir=build/package
package_args=()
if [ "$arch" != "$native" ]; then
  package_dir=build/package-$arch
  package_args=(--arch "$arch")
fi
stage "package on disk and on a tmpfs: the same bytes"
tools/dist/package.sh "${package_args[@]}" >/dev/null
deb=$package_dir/satranc_${debian_version}_$arch.deb
[ -f "$deb" ] || fail "tools/dist/package.sh made no $deb"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$deb is not labelled $arch"
# The second build's folder is a tmpfs, in a mount namespace of its own,
# so the sizes a filesystem gives its folders cannot reach the package.
again=$package_dir-tmpfs
mkdir -p "$again"
"${as_root[@]}" unshare --mount --propagation private sh -euc \
  'dir=$1; shift; mount -t tmpfs tmpfs "$dir"; SATRANC_PACKAGE_DIR=$dir tools/dist/package.sh "$@" >/dev/null
   cp "$dir"/satranc_*.deb "$dir.deb"' sh "$again" "${package_args[@]}"
cmp "$deb" "$again.deb" || fail "the package built on a tmpfs differs from the one built on disk"
rm -rf "$again" "$again.deb"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, the same from builds on disk and on a tmpfs"

stage "lintian"
# On standard error lintian may only say that it runs as root. A first
# upload closes no bugs.
lintian_err=$(mktemp)
suppressed=initial-upload-closes-no-bugs
# A lintian with an AppStream check (trixie's) reports the missing
# homepage as a failure; the AppStream data is validated below, with that
# one warning taken as information.
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
  suppressed+=,appstream-metadata-validation-failed
fi
out=$(lintian --pedantic --fail-on error,warning --display-info --suppress-tags "$suppressed" "$deb" \
  2>"$lintian_err") ||
  fail "lintian failed:"$'\n'"$out"$'\n'"$(cat "$lintian_err")"
err=$(grep -vx 'running with root privileges is not recommended!' "$lintian_err" || true)
rm -f "$lintian_err"
[ -z "$err" ] || fail "lintian:"$'\n'"$out$err"
if printf '%s\n' "$out" | grep -q '^[EW]: '; then fail "lintian:"$'\n'"$out"; fi
[ -z "$out" ] || printf '%s\n' "$out" | sed 's/^/lintian: /'
if [ "$arch" != "$native" ]; then
  stage "package checks for $arch passed"
  exit 0
fi

stage "desktop entry, AppStream data, manual page"
validate desktop-file-validate ': (error|warning): ' desktop-file-validate "data/$app_id.desktop"
# Read in a UTF-8 locale, so that a machine without one prints the same.
# A validator that knows the homepage warning is told to make it
# information (an older one, which does not know it, refuses the option).
metainfo=data/$app_id.metainfo.xml
appstream_validate=(env LC_ALL=C.UTF-8 appstreamcli validate --no-net --pedantic --no-color)
probe=$(appstreamcli validate --no-net --override="$homepage_missing=info" "$metainfo" 2>&1 || true)
case $probe in
  *"'$homepage_missing' is not recognized"*) ;;
  *) appstream_validate+=(--override="$homepage_missing=info") ;;
esac
validate "appstreamcli validate" '^[EW]: ' "${appstream_validate[@]}" "$metainfo"
silent env LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  sh -c 'man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null' man data/satranc.6
# The version is written in four places; they must agree.
grep -q "<release version=\"$version\"" "data/$app_id.metainfo.xml" ||
  fail "the metainfo's newest release is not $version"
grep -q "^\.TH SATRANC 6 [0-9-]* \"satranc $version\"" data/satranc.6 ||
  fail "the manual page is not of version $version"

stage "AppStream catalogue of the installed tree"
tree=build/package-tree
rm -rf "$tree" build/package-catalogue
mkdir -p "$tree"
dpkg-deb -x "$deb" "$tree/root"
validate "appstreamcli compose" '^ *[EW]: ' env LC_ALL=C.UTF-8 appstreamcli compose --no-color --no-net \
  --print-report=full --result-root=build/package-catalogue --origin=satranc "$tree/root"
# In the format the tool writes: PNG, or JPEG XL from appstream-compose 1.2.
for size in 48x48 64x64 128x128; do
  compgen -G "build/package-catalogue/usr/share/swcatalog/icons/satranc/$size/$app_id.*" >/dev/null ||
    fail "the catalogue has no $size icon"
done
zcat build/package-catalogue/usr/share/swcatalog/xml/satranc.xml.gz | grep -q "<id>$app_id</id>" ||
  fail "the catalogue does not list $app_id"

stage "the copyright file's patterns"
# Each pattern of a Files: field names a file of the source or of the
# installed package, or its stanza would cover nothing. As in the
# copyright format, * and ? match a / too (as find's -path does).
while read -r pattern; do
  [ "$pattern" = "*" ] && continue
  [ -n "$(find . -path ./build -prune -o -path "./$pattern" -print -quit)" ] ||
    [ -n "$(find "$tree/root" -path "$tree/root/$pattern" -print -quit)" ] ||
    fail "data/debian/copyright: Files: $pattern names no file of the source or the package"
done < <(sed -n 's/^Files: *//p' data/debian/copyright | tr ' ' '\n' | sed '/^$/d')
rm -rf "$tree" build/package-catalogue

stage "the window tests, built for the installed program"
e2e_build=build/test
[ -f "$e2e_build/CMakeCache.txt" ] ||
  cmake -S . -B "$e2e_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$e2e_build" --target satranc_e2e -j"$(nproc)" >/dev/null

# The host's own release: a package built here needs its libraries.
release=$(host_release)
[ -n "$release" ] || fail "/etc/os-release names no VERSION_CODENAME"
stage "a minimal Debian $release"
chroot_dir=build/package-chroot
root=$chroot_dir/root
cache=$chroot_dir/$release-minbase.tar
"${as_root[@]}" rm -rf --one-file-system "$root"
mkdir -p "$chroot_dir"
if [ -f "$cache" ]; then
  "${as_root[@]}" mkdir "$root"
  "${as_root[@]}" tar -xf "$cache" -C "$root"
else
  make_minbase "$release" "$root" "$chroot_dir/debootstrap.log" || fail "no minimal $release"
  if [ -n "${SATRANC_CHROOT_CACHE:-}" ]; then "${as_root[@]}" tar -cf "$cache" -C "$root" .; fi
fi
"${as_root[@]}" cp "$deb" "$root/tmp/"
"${as_root[@]}" cp /etc/resolv.conf "$root/etc/resolv.conf"

stage "installed, started, played and purged there"
# Everything mounted for the chroot lives in a mount namespace of its own,
# so nothing of it stays on this machine when the test ends, however it
# ends.
"${as_root[@]}" unshare --mount --propagation private bash -euo pipefail -s -- \
  "$root" "$(basename "$deb")" "$e2e_build/tests/e2e/satranc_e2e" "$version" <<'EOF'
root=$1
deb=$2
e2e=$3
version=$4
. tools/setup/deps.sh
fail() {
  echo "test_package: $*" >&2
  exit 1
}
in_root=(chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games
  DEBIAN_FRONTEND=noninteractive)
in_root() { "${in_root[@]}" "$@"; }

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs tmpfs "$root/dev/shm"
# The X servers the tests start put their sockets here; on a machine that
# never ran one it does not exist yet.
[ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

# Every file of the system but the ones that change as packages come and
# go: apt's own state (its lists, which packages came automatically), the
# caches and the logs.
files() {
  in_root find / -xdev \( -path /proc -o -path /dev -o -path /sys -o -path /tmp -o -path /run \
    -o -path /var/cache -o -path /var/log -o -path /var/lib/apt \) -prune -o -print |
    LC_ALL=C sort
}
# The mirror gets 15 minutes for each apt-get.
apt() {
  with_time_limit 900 "apt-get $* in the chroot" "${in_root[@]}" apt-get -q "$@" >"$root/tmp/apt.log" 2>&1 ||
    fail "apt-get $*:"$'\n'"$(cat "$root/tmp/apt.log")"
  # An archive that could not be read is an error here, not a warning.
  if grep '^[WE]: ' "$root/tmp/apt.log"; then fail "apt-get $* could not read the archive"; fi
}

# As in any chroot, no service of a package is started.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
apt update
files >"$root/tmp/before"
apt install -y --no-install-recommends "/tmp/$deb"
[ -x "$root/usr/games/satranc" ] || fail "no /usr/games/satranc after installing"
for path in usr/share/applications/io.github.satranc.satranc.desktop \
  usr/share/metainfo/io.github.satranc.satranc.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/satranc.png usr/share/icons/hicolor/scalable/apps/satranc.svg \
  usr/share/man/man6/satranc.6.gz usr/share/doc/satranc/copyright; do
  [ -f "$root/$path" ] || fail "the package installed no /$path"
done
[ "$(in_root satranc --version)" = "satranc $version" ] || fail "satranc --version in the chroot"

# The installed program, in the window tests: its title, its first
# picture against the in-memory run, "mt" ending it with 0, its command
# line, and its window class against the desktop entry's.
SATRANC_E2E_PROGRAM="chroot $root /usr/games/satranc" with_time_limit 600 "the window tests in the chroot" \
  "$e2e" --gtest_brief=1 \
  --gtest_filter='EndingTest.MtInWhitesSourceBoxEndsWithExitCodeZero:CommandLineTest.*:ScaleOptionTest.*:DesktopEntryTest.*' ||
  fail "the installed program failed the window tests"

apt purge -y --autoremove satranc
files >"$root/tmp/after"
if ! diff "$root/tmp/before" "$root/tmp/after" >"$root/tmp/left"; then
  fail "purging left the system changed:"$'\n'"$(cat "$root/tmp/left")"
fi
echo "purged: the system's files are the same as before installing"
EOF
"${as_root[@]}" rm -rf --one-file-system "$root"
stage "package checks passed"
