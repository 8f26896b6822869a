# Sourced by the scripts in tools/: installs the Debian/Ubuntu packages that
# are missing, or says which ones to install where it cannot; runs steps
# that wait on the network under a time limit.

. tools/setup/parts.sh

# Runs a command under a time limit of SECONDS; when the limit is reached
# the command is stopped and the message names STEP.
#   with_time_limit SECONDS STEP COMMAND...
with_time_limit() {
  local seconds=$1 step=$2 status=0
  shift 2
  timeout --kill-after=30 "$seconds" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "satranc: $step took longer than ${seconds}s and was stopped" >&2
  fi
  return "$status"
}

# The code name of the Debian release this machine runs (bookworm, trixie).
host_release() {
  (. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

# Whether PACKAGE is installed, or (a virtual package, as qemu-user-static
# is on Debian 14) an installed package provides it.
# The lists are read whole before grep looks in them: under pipefail, a
# grep -q that stops at its match would make the writer's SIGPIPE the
# pipeline's answer.
package_installed() {
  local status provided
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)
  [[ $status == *'install ok installed'* ]] && return 0
  case $1 in *:*) return 1 ;; esac
  provided=$(dpkg-query -W -f='${Status}\t${Provides}\n' 2>/dev/null | grep '^install ok installed' |
    cut -f2 | tr ',' '\n' | sed 's/^ *//; s/[ :].*//' || true)
  grep -qx -- "$1" <<<"$provided"
}

# The packages of those given that this machine's archive has no
# installable version of.
packages_not_in_archive() {
  local pkg said
  for pkg in "$@"; do
    said=$(LC_ALL=C apt-get -s -q install --no-install-recommends "$pkg" 2>&1 || true)
    if grep -Eq '^E: (Unable to locate package|Package .* has no installation candidate|Couldn.t find any package)' \
      <<<"$said"; then
      echo "$pkg"
    fi
  done
}

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    package_installed "$pkg" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  if ! command -v apt-get >/dev/null 2>&1; then
    echo "satranc: this is not a Debian or Ubuntu system; please install the equivalents of:" >&2
    echo "  ${missing[*]}" >&2
    exit 1
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "satranc: these packages are missing; as root, run:" >&2
      echo "  apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "satranc: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  # apt-get waits up to 600 s for another apt's lock, then on the mirror.
  local log
  log=$(mktemp)
  # An archive that cannot be read (unreachable, or its Release file
  # expired) is said, not passed over; the install then goes on with the
  # lists there are.
  if ! with_time_limit 1200 "apt-get update" "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q \
    >"$log" 2>&1 || grep -q '^[WE]: ' "$log"; then
    echo "satranc: apt-get update failed or could not read every archive;" \
      "installing from the package lists there are:" >&2
    grep '^[WE]: ' "$log" >&2 || tail -5 "$log" >&2
  fi
  # A settings file of a package that this machine has changed is kept as
  # it is, without asking.
  if ! with_time_limit 1800 "apt-get install ${missing[*]}" "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 \
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
    install -y -q --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
    tail -20 "$log" >&2
    rm -f "$log"
    # What the archive lacks cannot be installed anywhere on this release:
    # the script cannot run here. Any other failure is one.
    local absent
    absent=$(packages_not_in_archive "${missing[@]}")
    if [ -n "$absent" ]; then
      cannot_run "the archive of $(host_release) has no package $(echo $absent)"
    fi
    echo "satranc: could not install: ${missing[*]}" >&2
    exit 1
  fi
  rm -f "$log"
}

# What every build needs; the window's Wayland side brings libwayland-dev, and
# wayland-protocols and wayland-scanner (libwayland-bin) for its protocol code.
BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libpng-dev libwayland-dev wayland-protocols libwayland-bin)
