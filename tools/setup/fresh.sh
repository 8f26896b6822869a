#!/usr/bin/env bash
# Runs a command of this repository on a fresh minimal Debian, as a new
# user of that release would: a minbase system made with debootstrap
# (its sources the release, its updates and its security archive), the
# working tree copied into it (without build/), the command run there as
# root in the tree's folder. The system lives in a private mount and
# process namespace and a temporary folder, so nothing of it stays on
# this machine afterwards, however the command ends.
#
#   tools/setup/fresh.sh [--release NAME] COMMAND [ARGUMENT...]
#   tools/setup/fresh.sh --release trixie tools/play.sh --version
#
# The release defaults to this machine's own. The mirror is the first one
# this machine's apt uses (SATRANC_MIRROR overrides it), and this
# machine's apt settings and extra certificate authorities go along, for a
# mirror or registry reached through them (minbase.sh). CI and the
# SATRANC_* variables are passed to the command. Needs root (through sudo
# otherwise) and the mirror.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh
. tools/setup/minbase.sh

usage() {
  echo "usage: tools/setup/fresh.sh [--release NAME] COMMAND [ARGUMENT...]" >&2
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

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
passed=()
[ -z "${CI+set}" ] || passed+=("CI=$CI")
while IFS= read -r name; do passed+=("$name=${!name}"); done < <(compgen -e | grep '^SATRANC_' || true)

work=$(mktemp -d "${TMPDIR:-/var/tmp}/satranc-fresh.XXXXXX")
# Only the temporary folder is removed, and never across a mount point.
trap '"${as_root[@]}" rm -rf --one-file-system "$work"' EXIT
root=$work/root

start=$SECONDS
make_minbase "$release" "$root" "$work/debootstrap.log"
"${as_root[@]}" mkdir "$root/satranc"
tar -c --exclude=./build . | "${as_root[@]}" tar -x -C "$root/satranc"
status=0
"${as_root[@]}" unshare --mount --pid --fork --propagation private bash -euo pipefail -s -- \
  "$root" "$#" "$@" "${passed[@]}" <<'EOF' || status=$?
root=$1
command=("${@:3:$2}")
shift $((2 + $2))
passed=("$@")
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The system's root is a mount point, as on a real machine, so that a
# command can make mount namespaces of its own there (unshare).
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/dev/shm"
mount -t tmpfs tmpfs "$root/tmp"
chmod 1777 "$root/tmp"
cd "$root/satranc"
exec chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
  HOME=/root TERM="${TERM:-dumb}" "${passed[@]}" sh -c 'cd /satranc && exec "$@"' sh "${command[@]}"
EOF
echo "fresh: $* on $release ended with $status after $((SECONDS - start))s" >&2
exit "$status"
