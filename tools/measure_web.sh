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
. tools/web_deps.sh
tools/web.sh
install_web_driver
have_browser chromium chromium || { echo "satranc: Chromium cannot be installed here" >&2; exit 1; }
limited 1800 "measuring in Chromium (tests/web/measure.mjs)" \
  env SATRANC_WEB_DIR=build/web node tests/web/measure.mjs "${SATRANC_PERF_OUT:-docs/performance.md}"
