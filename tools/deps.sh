# Sourced by play.sh and test.sh: installs the Debian/Ubuntu packages that
# are missing, or says which ones to install where it cannot.

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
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
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null || true
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}" >/dev/null || {
    echo "satranc: could not install: ${missing[*]}" >&2
    exit 1
  }
}

BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libpng-dev)
