#!/usr/bin/env bash
# The pictures in docs/ are what satranc-shot makes today for their keys:
# a change to what the program shows, or to the tool, shows here, with
# the command that remakes each picture.
#
#   doc_pictures_test.sh SATRANC_SHOT SOURCE_DIR
set -uo pipefail
shot=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# picture | keys typed (printf's format) | what it shows
pictures='credits.png||the credits panel, waiting for a key
start-screen.png|x|white'"'"'s first prompt (one key leaves the credits)'
failed=0
while IFS='|' read -r picture keys shows; do
  # shellcheck disable=SC2059 # the keys are a format on purpose
  printf "$keys" | "$shot" "$work/$picture" 2>/dev/null
  if ! cmp -s "$work/$picture" "$source_dir/docs/$picture"; then
    echo "FAIL: docs/$picture ($shows) is not what satranc-shot makes for the keys '$keys';"
    echo "remake it from the top of the tree with: printf '$keys' | $shot docs/$picture"
    failed=1
  fi
done <<<"$pictures"
[ "$failed" -eq 0 ] && echo "the pictures in docs/ are what satranc-shot makes"
exit "$failed"
