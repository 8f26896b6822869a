# Sourced by tools/setup/fresh.sh and tools/suites/test_package.sh: a fresh minimal
# Debian (debootstrap's minbase variant) of a release, from the mirror
# this machine's apt uses, with the release's updates and security
# archives in its sources and this machine's apt settings. Needs deps.sh.

# The archives in this machine's sources, in either format.
source_uris() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -n 's/^URIs: *\([^ ]*\).*/\1/p' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' "$f"
  done
  true
}

# The first Debian archive in this machine's sources; SATRANC_MIRROR
# overrides it.
minbase_mirror() {
  local found
  found=$(source_uris | grep -v -- '-security' | sed -n 1p)
  echo "${SATRANC_MIRROR:-${found:-http://deb.debian.org/debian}}"
}

# The sources a new system of RELEASE from MIRROR gets, as Debian's
# installer writes them: the release, its updates and its security
# archive (this machine's, or the one beside the mirror); unstable has
# neither.
#   minbase_sources RELEASE MIRROR
minbase_sources() {
  local release=$1 mirror=$2 security
  echo "deb $mirror $release main"
  case $release in sid | unstable | experimental) return 0 ;; esac
  security=$(source_uris | grep -- '-security' | sed -n 1p)
  [ -n "$security" ] && [ -z "${SATRANC_MIRROR:-}" ] || security=${mirror%/}-security
  echo "deb $mirror $release-updates main"
  echo "deb $security $release-security main"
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
  minbase_sources "$release" "$mirror" | "${sudo[@]}" tee "$dir/etc/apt/sources.list" >/dev/null
  carry_apt_config "$dir"
}

# What this machine's apt is told goes into the system in DIR too, so that
# apt works there wherever it works here: the settings of apt.conf and
# apt.conf.d (a proxy, a snapshot mirror's Release files that are past
# their date), and the extra certificate authorities, in the bundle now
# and where the ca-certificates package picks them up when installed.
# Only this machine's own settings go: a file that a package installed
# here (appstream's, apt's) is that package's, and would meet the
# package's own version there when it is installed.
carry_apt_config() {
  local dir=$1 sudo=() file
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  for file in /etc/apt/apt.conf /etc/apt/apt.conf.d/*; do
    [ -f "$file" ] || continue
    dpkg -S "$file" >/dev/null 2>&1 && continue
    "${sudo[@]}" mkdir -p "$dir$(dirname "$file")"
    "${sudo[@]}" cp "$file" "$dir$file"
  done
  if [ -d /usr/local/share/ca-certificates ]; then
    "${sudo[@]}" mkdir -p "$dir/usr/local/share/ca-certificates"
    "${sudo[@]}" cp -r /usr/local/share/ca-certificates/. "$dir/usr/local/share/ca-certificates/"
  fi
  if [ -f /etc/ssl/certs/ca-certificates.crt ]; then
    "${sudo[@]}" mkdir -p "$dir/etc/ssl/certs"
    "${sudo[@]}" cp /etc/ssl/certs/ca-certificates.crt "$dir/etc/ssl/certs/"
  fi
}
