#!/usr/bin/env bash
# The browser version in headless Chromium and Firefox ESR, and in
# WebKitGTK's MiniBrowser under Xvfb (tests/web/): builds it (tools/dist/web.sh)
# and the native satranc-shot, whose in-memory pictures the canvas must
# equal, installs the browsers, WebKitWebDriver and the test driver
# (puppeteer-core, from tests/web/package-lock.json; it uses the system's
# browsers and downloads none) and runs the tests with node's test
# runner. The server's own tests need no browser; the others skip, saying
# so, only where their browser cannot be installed.
#
#   tools/suites/test_web.sh                      every browser test
#   tools/suites/test_web.sh tests/web/webkit_test.mjs [FILE...]
#                                                 only those files, with only
#                                                 the browsers and the
#                                                 satranc-shot they use
#   tools/suites/test_web.sh tests/web/web_test.mjs --test-name-pattern='single file'
#                                                 the arguments that begin
#                                                 with -- go to node --test
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh
. tools/setup/web_deps.sh

files=() node_args=()
for arg in "$@"; do
  case $arg in
    --*) node_args+=("$arg") ;;
    *) [ -f "$arg" ] || { echo "satranc: no test file $arg" >&2; exit 2; }; files+=("$arg") ;;
  esac
done
[ ${#files[@]} -gt 0 ] || files=(tests/web/*_test.mjs)

# Whether one of the test files asks for WHAT (a helper's name or a
# variable): what they do not use is neither installed nor built.
used() { grep -q -- "$1" "${files[@]}"; }

echo "== browser version: ${files[*]}"
tools/dist/web.sh
ensure_packages "${BUILD_PACKAGES[@]}"
install_web_driver
export SATRANC_CHROMIUM SATRANC_FIREFOX SATRANC_MINIBROWSER
if used findChromium; then
  have_browser chromium chromium || { echo "Chromium tests skipped: Chromium cannot be installed here"; SATRANC_CHROMIUM=none; }
fi
if used findFirefox; then
  have_browser firefox-esr firefox-esr || { echo "Firefox tests skipped: Firefox ESR cannot be installed here"; SATRANC_FIREFOX=none; }
fi
if used findMiniBrowser; then
  # WebKitGTK's driver is webkit2gtk-driver up to Debian 13 and
  # webkitgtk-webdriver after it (with the same MiniBrowser beside it).
  webkit_driver=webkit2gtk-driver
  if [ -n "$(packages_not_in_archive webkit2gtk-driver)" ] &&
    [ -z "$(packages_not_in_archive webkitgtk-webdriver)" ]; then
    webkit_driver=webkitgtk-webdriver
  fi
  { have_browser WebKitWebDriver "$webkit_driver" && have_browser Xvfb xvfb; } ||
    { echo "WebKitGTK tests skipped: $webkit_driver or xvfb cannot be installed here"; SATRANC_MINIBROWSER=none; }
fi

shot=()
if used SATRANC_SHOT; then
  cmake -S . -B build/web-shot -DCMAKE_BUILD_TYPE=Release -DSATRANC_WITH_SDL=OFF -DSATRANC_TESTS=OFF \
    >/dev/null
  cmake --build build/web-shot -j"$(nproc)" --target satranc-shot >/dev/null
  shot=(SATRANC_SHOT=build/web-shot/satranc-shot)
fi

with_time_limit 1200 "the browser tests (${files[*]})" \
  env SATRANC_WEB_DIR=build/web "${shot[@]}" \
  node --test --test-concurrency=3 "${node_args[@]}" "${files[@]}"
