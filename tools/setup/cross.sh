# Sourced by the scripts that build for another architecture (arm64,
# armhf) on this machine with Debian's cross toolchains: the
# architecture's libraries are installed beside this machine's
# (multiarch), and its programs run under QEMU's user emulation.

# The GNU name of a Debian architecture: aarch64-linux-gnu.
cross_triplet() {
  dpkg-architecture -a"$1" -qDEB_HOST_MULTIARCH 2>/dev/null
}

# The CMake toolchain file for the architecture, relative to the tree.
cross_toolchain() {
  local file
  file=cmake/$(cross_triplet "$1").cmake
  [ -f "$file" ] || { echo "satranc: no toolchain file $file for $1" >&2; exit 2; }
  echo "$file"
}

# The emulator that runs the architecture's programs here: the one the
# release ships, qemu-aarch64-static (qemu-user-static, Debian 12 and 13)
# or qemu-aarch64 (qemu-user, which is static itself from Debian 14 on).
cross_emulator() {
  local name
  case $1 in
    arm64) name=qemu-aarch64 ;;
    armhf) name=qemu-arm ;;
    amd64) name=qemu-x86_64 ;;
    *) echo "satranc: no emulator known for $1" >&2; exit 2 ;;
  esac
  if command -v "$name-static" >/dev/null; then
    echo "$name-static"
  elif command -v "$name" >/dev/null; then
    echo "$name"
  else
    echo "satranc: neither $name-static nor $name is installed (qemu-user-static)" >&2
    exit 1
  fi
}

# The cross compiler, and the libraries the program, its tests and tools
# link, for the architecture.
ensure_cross() {
  local arch=$1
  cross_toolchain "$arch" >/dev/null
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "satranc: adding the architecture $arch to dpkg" >&2
    "${sudo[@]}" dpkg --add-architecture "$arch"
  fi
  # QEMU runs the build's own tool (the compose table) of the architecture.
  ensure_packages "crossbuild-essential-$arch" "libsdl2-dev:$arch" "libpng-dev:$arch" \
    "libwayland-dev:$arch" wayland-protocols libwayland-bin qemu-user-static
}
