#!/usr/bin/env bash
# Installs what is missing, builds a Release and starts the game (with
# the options given, e.g. tools/play.sh --scale 2).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DSATRANC_TESTS=OFF -DSATRANC_TOOLS=OFF >/dev/null
cmake --build build/play --target satranc -j"$(nproc)" >/dev/null
exec build/play/satranc "$@"
