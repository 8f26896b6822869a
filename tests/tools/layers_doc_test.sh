#!/usr/bin/env bash
# HACKING.md's copy of the layers' arrows is cmake/layers.txt's lines, as
# they are: a change to either shows here.
#
#   layers_doc_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
begin='<!-- the lines of cmake/layers.txt -->'
end='<!-- end of the lines of cmake/layers.txt -->'
shown=$(sed -n "\|^$begin\$|,\|^$end\$|p" "$source_dir/HACKING.md" | sed '1d;$d;s/^    //')
stated=$(grep -v '^#' "$source_dir/cmake/layers.txt" | grep -v '^[[:space:]]*$')
if [ "$shown" != "$stated" ]; then
  echo "HACKING.md's lines between \"$begin\" and \"$end\" are not cmake/layers.txt's lines;"
  echo "copy them there, each indented by four spaces (< HACKING.md, > cmake/layers.txt):"
  diff <(printf '%s\n' "$shown") <(printf '%s\n' "$stated") || true
  exit 1
fi
echo "HACKING.md shows the arrows of cmake/layers.txt"
