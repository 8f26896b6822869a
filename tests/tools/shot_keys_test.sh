#!/usr/bin/env bash
# satranc-shot's key file: a good escape is typed, a bad one (\x without
# two hex digits) is refused with a message and exit code 2, before the
# program runs and without a picture.
#
#   shot_keys_test.sh SATRANC_SHOT
set -uo pipefail
shot=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'x\\x65' >"$work/good"  # x leaves the credits, \x65 is e
"$shot" --keys "$work/good" "$work/good.png" 2>"$work/good.err"
[ $? -eq 0 ] || fail "a good escape: exit code not 0: $(cat "$work/good.err")"
[ -s "$work/good.png" ] || fail "a good escape: no picture"

for bad in 'x\xZZ' 'x\x4' 'x\x' 'x\x4G'; do
  printf '%s' "$bad" >"$work/bad"
  "$shot" --keys "$work/bad" "$work/bad.png" 2>"$work/bad.err"
  status=$?
  [ "$status" -eq 2 ] || fail "$bad: exit code $status, not 2"
  grep -q 'satranc-shot: bad escape at byte 2 of the keys' "$work/bad.err" ||
    fail "$bad: no clear message on stderr: $(cat "$work/bad.err")"
  [ ! -e "$work/bad.png" ] || fail "$bad: a picture was written"
done
echo "satranc-shot: good and bad escapes as expected"
