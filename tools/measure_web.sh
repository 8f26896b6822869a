#!/usr/bin/env bash
# Measures the browser version in headless Chromium and writes its figures
# as the browser section at the end of docs/performance.md (the rest of
# the file is tools/measure_performance.sh's): the bytes loaded to start,
# navigation to the first picture, a move's Enter to its picture, and idle
# CPU against a blank page.
#
#   tools/measure_web.sh
#
# SATRANC_PERF_RUNS (default 7) runs; SATRANC_PERF_OUT (default
# docs/performance.md) the report.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
tools/web.sh
command -v npm >/dev/null || ensure_packages npm
command -v chromium >/dev/null || ensure_packages chromium
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
SATRANC_WEB_DIR=build/web node tests/web/measure.mjs "${SATRANC_PERF_OUT:-docs/performance.md}"
