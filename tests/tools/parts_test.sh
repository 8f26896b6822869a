#!/usr/bin/env bash
# The test command's parts (tools/setup/parts.sh): every part runs whatever the
# ones before it did; set -e holds inside a part that is a shell function;
# the summary's exit status is 0 only when every part that ran passed and
# only what the archive lacks was left out; ctest's skipped tests fail the
# run unless the caller names them as skipping by design.
#
#   parts_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A ctest that reports one skipped test, as ctest does.
mkdir "$work/bin"
cat >"$work/bin/ctest" <<'EOF'
#!/bin/sh
printf '100%% tests passed\n\nThe following tests did not run:\n\t7 - Suite.Skips/Case (Skipped)\n'
EOF
chmod +x "$work/bin/ctest"

# run CASE EXPECTED_STATUS PATTERN... : the parts given as shell lines,
# each pattern a line the summary must hold.
run() {
  local name=$1 expected=$2 parts=$3 status
  shift 3
  (
    cd "$source_dir" && PATH="$work/bin:$PATH" bash -euo pipefail -c "
      . tools/setup/parts.sh
      start_parts
      $parts
      run_part last touch '$work/$name.last'
      parts_summary" >"$work/$name.out" 2>&1
  )
  status=$?
  [ "$status" -eq "$expected" ] || fail "$name: status $status, not $expected:"$'\n'"$(cat "$work/$name.out")"
  [ -e "$work/$name.last" ] || fail "$name: the last part did not run"
  local pattern
  for pattern in "$@"; do
    grep -qx -- "$pattern" "$work/$name.out" || fail "$name: no line \"$pattern\" in:"$'\n'"$(cat "$work/$name.out")"
  done
}

run passing 0 'run_part one true' 'every part that ran passed'
run failing 1 'run_part one false' 'FAILED: one (status 1 after [0-9]*s)' 'the run FAILED'
run set-e-in-a-function 1 "f() { false; touch '$work/reached'; }; run_part one f" 'FAILED: one (status 1 after [0-9]*s)'
[ ! -e "$work/reached" ] || fail "a function part went on after a failing command"
run cannot-run 0 "run_part one bash -c '. tools/setup/parts.sh; cannot_run \"the archive has no package x\"'" \
  'not run: one: the archive has no package x' 'every part that ran passed'
run silent-77 1 "run_part one bash -c 'exit 77'" 'FAILED: one: ended as not run without saying why'
run archive-skip 0 "run_part one note_skip 'the tests in x' 'no package x'" 'skipped in one: the tests in x: no package x'
run skipped-here 1 "run_part one ctest_noting_skips --" \
  'FAILED: skipped in one although this machine could run it: Suite.Skips/Case'
run skipped-by-design 0 "run_part one ctest_noting_skips 'Other' 'no y' 'Suite.Skips' 'the build has no x' --" \
  'skipped in one: Suite.Skips/Case: the build has no x'
echo "parts: every case as expected"
