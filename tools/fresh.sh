#!/usr/bin/env bash
# Runs a command of this repository on a fresh minimal Debian, as a new
# user of that release would: a minbase system made with debootstrap, the
# working tree copied into it (without build/), the command run there as
# root in the tree's folder. The system lives in a private mount and
# process namespace and a temporary folder, so nothing of it stays on
# this machine afterwards, however the command ends.
#
#   tools/fresh.sh [--release NAME] COMMAND [ARGUMENT...]
#   tools/fresh.sh --release trixie tools/play.sh --version
#
# The release defaults to this machine's own. The mirror is the first one
# this machine's apt uses (SATRANC_MIRROR overrides it), and this
# machine's extra certificate authorities go along, for a mirror or
# registry reached through them. CI and the SATRANC_* variables are passed
# to the command. Needs root (through sudo otherwise) and the mirror.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

usage() {
  echo "usage: tools/fresh.sh [--release NAME] COMMAND [ARGUMENT...]" >&2
  exit 2
}
release=$(host_release)
if [ "${1:-}" = --release ]; then
  [ $# -ge 2 ] || usage
  release=$2
  shift 2
fi
[ $# -gt 0 ] || usage
[ -n "$release" ] || { echo "fresh: this machine names no release; give --release" >&2; exit 2; }

ensure_packages debootstrap debian-archive-keyring

# The first Debian archive in this machine's sources, in either format.
host_mirror() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -n 's/^URIs: *\([^ ]*\).*/\1/p' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' "$f"
  done
  return 0
}
mirror=${SATRANC_MIRROR:-$(host_mirror | grep -v -- '-security' | sed -n 1p)}
mirror=${mirror:-http://deb.debian.org/debian}
# A release newer than this machine's debootstrap knows is made as
# unstable is.
script=/usr/share/debootstrap/scripts/$release
[ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
passed=()
[ -z "${CI+set}" ] || passed+=("CI=$CI")
while IFS= read -r name; do passed+=("$name=${!name}"); done < <(compgen -e | grep '^SATRANC_' || true)

work=$(mktemp -d "${TMPDIR:-/var/tmp}/satranc-fresh.XXXXXX")
# Only the temporary folder is removed, and never across a mount point.
trap '"${as_root[@]}" rm -rf --one-file-system "$work"' EXIT
root=$work/root
"${as_root[@]}" mkdir -p "$root/satranc"
tar -c --exclude=./build . | "${as_root[@]}" tar -x -C "$root/satranc"

start=$SECONDS
echo "fresh: a minimal Debian $release from $mirror" >&2
status=0
"${as_root[@]}" unshare --mount --pid --fork --propagation private bash -euo pipefail -s -- \
  "$root" "$release" "$mirror" "$script" "${#passed[@]}" "${passed[@]}" "$@" <<'EOF' || status=$?
root=$1 release=$2 mirror=$3 script=$4
passed=("${@:6:$5}")
shift $((5 + $5))
. "$root/satranc/tools/deps.sh"
with_time_limit 1200 "debootstrap of $release" \
  debootstrap --variant=minbase "$release" "$root" "$mirror" "$script" >"$root/../debootstrap.log" 2>&1 || {
  tail -20 "$root/../debootstrap.log" >&2
  echo "fresh: debootstrap of $release failed" >&2
  exit 1
}
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Extra certificate authorities: in the bundle now, and where the
# ca-certificates package picks them up when a command installs it.
if [ -d /usr/local/share/ca-certificates ]; then
  cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
if [ -f /etc/ssl/certs/ca-certificates.crt ]; then
  mkdir -p "$root/etc/ssl/certs"
  cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/"
fi
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/dev/shm"
mount -t tmpfs tmpfs "$root/tmp"
chmod 1777 "$root/tmp"
cd "$root/satranc"
exec chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
  HOME=/root TERM="${TERM:-dumb}" "${passed[@]}" sh -c 'cd /satranc && exec "$@"' sh "$@"
EOF
echo "fresh: $* on $release ended with $status after $((SECONDS - start))s" >&2
exit "$status"
