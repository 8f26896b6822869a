# Sourced by test_web.sh and measure_web.sh (after deps.sh): the browsers
# and the test driver the browser tools need. Each step that waits on the
# network or on a browser has a time limit and names itself when stopped.

# limited SECONDS STEP COMMAND...: runs COMMAND for at most SECONDS.
limited() {
  local seconds=$1 step=$2 status=0
  shift 2
  timeout --kill-after=10 "$seconds" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "satranc: $step did not finish within $seconds s and was stopped" >&2
  fi
  return "$status"
}

# have_browser COMMAND PACKAGE: true when COMMAND is there or PACKAGE
# could be installed.
have_browser() {
  command -v "$1" >/dev/null ||
    limited 900 "installing $2" bash -c '. tools/deps.sh && ensure_packages "$1"' _ "$2"
}

# puppeteer-core from tests/web/package-lock.json; it drives the system's
# browsers and downloads none.
install_web_driver() {
  command -v npm >/dev/null || limited 900 "installing npm" bash -c '. tools/deps.sh && ensure_packages npm'
  (cd tests/web && limited 300 "npm ci (tests/web, puppeteer-core)" \
    env PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}
