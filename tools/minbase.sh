# Sourced by tools/fresh.sh and tools/test_package.sh: a fresh minimal
# Debian (debootstrap's minbase variant) of a release, from the mirror
# this machine's apt uses. Needs deps.sh.

# The first Debian archive in this machine's sources, in either format;
# SATRANC_MIRROR overrides it.
minbase_mirror() {
  local f found
  found=$(
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && sed -n 's/^URIs: *\([^ ]*\).*/\1/p' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] && sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' "$f"
    done
    true
  )
  found=$(printf '%s\n' "$found" | grep -v -- '-security' | sed -n 1p)
  echo "${SATRANC_MIRROR:-${found:-http://deb.debian.org/debian}}"
}

# Makes the system in DIR (which must not exist yet or be empty), writing
# debootstrap's words to LOG; root is needed (through sudo otherwise).
#   make_minbase RELEASE DIR LOG
make_minbase() {
  local release=$1 dir=$2 log=$3 mirror script sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  ensure_packages debootstrap debian-archive-keyring
  mirror=$(minbase_mirror)
  # A release newer than this machine's debootstrap knows is made as
  # unstable is.
  script=/usr/share/debootstrap/scripts/$release
  [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
  echo "satranc: a minimal Debian $release from $mirror" >&2
  # In a mount namespace of its own: what debootstrap mounts in the new
  # system goes away with it, even when it is stopped.
  with_time_limit 1200 "debootstrap of $release" "${sudo[@]}" unshare --mount --propagation private \
    debootstrap --variant=minbase "$release" "$dir" "$mirror" "$script" >"$log" 2>&1 || {
    tail -20 "$log" >&2
    echo "satranc: debootstrap of $release failed; see $log" >&2
    return 1
  }
}
