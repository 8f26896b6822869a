# Sourced by test_web.sh and measure_web.sh (after deps.sh): the browsers
# and the test driver the browser tools need. Each step that waits on the
# network or on a browser has a time limit (with_time_limit) and names
# itself when stopped.

# have_browser COMMAND PACKAGE: true when COMMAND is there or PACKAGE
# could be installed; false, noting the skip, when the archive has no
# PACKAGE. Any other failure to install it ends the script.
have_browser() {
  command -v "$1" >/dev/null && return 0
  local status=0
  with_time_limit 900 "installing $2" env -u SATRANC_PART_NOTES bash -c '. tools/setup/deps.sh && ensure_packages "$1"' _ "$2" ||
    status=$?
  case $status in
    0) return 0 ;;
    "$SATRANC_CANNOT_RUN") note_skip "the tests in $2" "the archive has no package $2"; return 1 ;;
    *) echo "satranc: $2 could not be installed" >&2; exit 1 ;;
  esac
}

# puppeteer-core from tests/web/package-lock.json; it drives the system's
# browsers and downloads none.
install_web_driver() {
  command -v npm >/dev/null || with_time_limit 900 "installing npm" bash -c '. tools/setup/deps.sh && ensure_packages npm'
  (cd tests/web && with_time_limit 300 "npm ci (tests/web, puppeteer-core)" \
    env PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}
