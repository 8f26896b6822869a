#!/usr/bin/env bash
# Measures the browser version in headless Chromium and writes its figures
# as the browser section at the end of docs/performance.md (the rest of
# the file is tools/perf/measure_performance.sh's): the bytes loaded to start,
# navigation to the first picture, a move's Enter to its picture, and idle
# CPU against a blank page.
#
#   tools/perf/measure_web.sh
#
# SATRANC_PERF_RUNS (default 7) runs; SATRANC_PERF_OUT (default
# docs/performance.md) the report; SATRANC_PERF_BEFORE a git revision whose
# browser version is built (in build/web-before/) and measured in the same
# run, its figures beside these.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh
. tools/setup/web_deps.sh
tools/dist/web.sh
install_web_driver
have_browser chromium chromium || { echo "satranc: Chromium cannot be installed here" >&2; exit 1; }
before=()
if [ -n "${SATRANC_PERF_BEFORE:-}" ]; then
  rm -rf build/web-before
  mkdir -p build/web-before
  git archive "$SATRANC_PERF_BEFORE" | tar -x -C build/web-before
  # An earlier tree may have its web build at the top of tools/.
  (cd build/web-before && if [ -e tools/dist/web.sh ]; then tools/dist/web.sh; else tools/web.sh; fi >/dev/null)
  before=(SATRANC_WEB_BEFORE=build/web-before/build/web
    SATRANC_WEB_BEFORE_NAME="$(git rev-parse --short "$SATRANC_PERF_BEFORE")")
fi
with_time_limit 1800 "measuring in Chromium (tests/web/measure.mjs)" \
  env SATRANC_WEB_DIR=build/web "${before[@]}" node tests/web/measure.mjs "${SATRANC_PERF_OUT:-docs/performance.md}"
