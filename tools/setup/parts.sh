# Sourced by tools/setup/deps.sh, so by every script in tools/: the parts of a
# long run (tools/test.sh) and what each part could not do.
#
# A script that cannot run on this machine because its release's archive
# (or its mirror) lacks something it needs says why with cannot_run,
# which ends it with status 77; one that leaves some of its tests out for
# such a reason says so with note_skip. Under run_part both are written to
# the run's list of notes, which parts_summary prints at the end.
#
#   run_part NAME COMMAND...   runs COMMAND (a script or a shell function,
#                              with set -e as usual) as the part NAME; the
#                              run goes on whatever it ends with
#   parts_summary              the parts that failed or did not run, the
#                              tests that skipped; 0 only when every part
#                              that ran passed and nothing this machine
#                              could have run was left out

# The exit status of a script that could not run here, having said why.
SATRANC_CANNOT_RUN=77

# Writes a line to the run's notes (when there is a run):
#   NAME <tab> KIND <tab> TEXT
# KIND: not-run or skipped (the archive lacks what it needs: allowed),
# skipped-here (this machine could have run it: the run fails).
part_note() {
  [ -n "${SATRANC_PART_NOTES:-}" ] || return 0
  printf '%s\t%s\t%s\n' "${SATRANC_PART:-?}" "$1" "$2" >>"$SATRANC_PART_NOTES"
}

# cannot_run REASON: this script cannot run on this machine; ends it.
cannot_run() {
  echo "satranc: not run: $1" >&2
  part_note not-run "$1"
  exit "$SATRANC_CANNOT_RUN"
}

# note_skip WHAT REASON: some tests were left out because this machine's
# archive lacks what they need.
note_skip() {
  echo "satranc: skipped: $1: $2" >&2
  part_note skipped "$1: $2"
}

# Runs ctest with ARGS, and notes each test it reports as skipped; a test
# whose name matches one of the EXPECTED (grep -E patterns) skips by
# design, for the WHY beside it, and is only listed.
#   ctest_noting_skips [EXPECTED WHY]... -- ARGS...
ctest_noting_skips() {
  local expected=() log status=0 name i by_design
  while [ "$1" != -- ]; do
    expected+=("$1" "$2")
    shift 2
  done
  shift
  log=$(mktemp)
  ctest "$@" 2>&1 | tee "$log" || status=$?
  while IFS= read -r name; do
    by_design=
    for ((i = 0; i < ${#expected[@]}; i += 2)); do
      if grep -Eq -- "${expected[i]}" <<<"$name"; then
        by_design=${expected[i + 1]}
        break
      fi
    done
    if [ -n "$by_design" ]; then
      part_note skipped "$name: $by_design"
    else
      part_note skipped-here "$name"
    fi
  done < <(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\).*(Skipped)$/\1/p' "$log")
  rm -f "$log"
  return "$status"
}

run_part() {
  local name=$1 status=0 start=$SECONDS
  shift
  echo "=== $name"
  # In the background, so that set -e holds inside a shell function too
  # (a function run as the condition of || would ignore it).
  SATRANC_PART=$name "$@" &
  wait $! || status=$?
  local took=$((SECONDS - start))
  case $status in
    0) parts_passed+=("$name (${took}s)") ;;
    "$SATRANC_CANNOT_RUN") parts_not_run+=("$name") ;;
    *) parts_failed+=("$name (status $status after ${took}s)") ;;
  esac
}

parts_summary() {
  local failed=0 line part kind text
  echo
  echo "=== summary"
  echo "passed: ${#parts_passed[@]} parts: ${parts_passed[*]:-none}"
  for line in "${parts_failed[@]}"; do echo "FAILED: $line"; failed=1; done
  for part in "${parts_not_run[@]}"; do
    grep -q "^$part	not-run	" "$SATRANC_PART_NOTES" ||
      { echo "FAILED: $part: ended as not run without saying why"; failed=1; }
  done
  while IFS=$'\t' read -r part kind text; do
    case $kind in
      not-run) echo "not run: $part: $text" ;;
      skipped) echo "skipped in $part: $text" ;;
      skipped-here) echo "FAILED: skipped in $part although this machine could run it: $text"; failed=1 ;;
    esac
  done <"$SATRANC_PART_NOTES"
  [ "$failed" -eq 0 ] && echo "every part that ran passed" || echo "the run FAILED"
  return "$failed"
}

# The run's notes: made by the first script that runs parts, and handed on
# to everything it starts.
start_parts() {
  parts_passed=() parts_failed=() parts_not_run=()
  SATRANC_PART_NOTES=$(mktemp)
  export SATRANC_PART_NOTES
}
