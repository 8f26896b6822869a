#!/usr/bin/env bash
# The browser version in headless Chromium (tests/web/): builds it
# (tools/web.sh) and the native satranc-shot, whose in-memory pictures
# the canvas must equal, installs the test driver (puppeteer-core, from
# tests/web/package-lock.json; it uses the system's Chromium and downloads
# no browser) and runs the tests with node's test runner. Skips, saying so,
# only where Chromium cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

echo "== browser version in headless Chromium"
tools/web.sh
ensure_packages "${BUILD_PACKAGES[@]}"
command -v npm >/dev/null || ensure_packages npm
if ! command -v chromium >/dev/null && ! (ensure_packages chromium); then
  echo "browser tests skipped: Chromium cannot be installed on this machine"
  exit 0
fi

cmake -S . -B build/web-shot -DCMAKE_BUILD_TYPE=Release -DSATRANC_WITH_SDL=OFF -DSATRANC_TESTS=OFF \
  >/dev/null
cmake --build build/web-shot -j"$(nproc)" --target satranc-shot >/dev/null

(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
SATRANC_WEB_DIR=build/web SATRANC_SHOT=build/web-shot/satranc-shot node --test tests/web/web_test.mjs
