#!/usr/bin/env bash
# Checks that the C++ files of src/, tests/ and tools/ are laid out as
# .clang-format says and names those that are not; with --fix, formats them
# in place instead. Installs clang-format when it is missing. Releases of
# clang-format differ in details, so the tree is kept in the layout of one
# release (kFormatter below, Debian 12's); another release only formats
# with --fix and checks nothing, saying so.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh
ensure_packages clang-format

fix=false
case "${1:-}" in
  --fix) fix=true ;;
  "") ;;
  *) echo "usage: tools/check/check_format.sh [--fix]" >&2; exit 2 ;;
esac

# Generated data (*.inc) is left as its generator writes it.
mapfile -t files < <(find src tests tools -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)

if $fix; then
  clang-format -i --style=file "${files[@]}"
  echo "format: ${#files[@]} files formatted with $(clang-format --version)"
  exit 0
fi

# The release of clang-format the tree is laid out with.
kFormatter=14
release=$(clang-format --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
if [ "$release" != "$kFormatter" ]; then
  echo "format: not checked: the tree is laid out by clang-format $kFormatter, this is ${release:-unknown}"
  note_skip "the layout check" "the archive's clang-format is ${release:-unknown}, the tree's layout is clang-format $kFormatter's"
  exit 0
fi

unformatted=()
for f in "${files[@]}"; do
  clang-format --style=file "$f" | cmp -s - "$f" || unformatted+=("$f")
done
if [ ${#unformatted[@]} -ne 0 ]; then
  for f in "${unformatted[@]}"; do
    lines=$(clang-format --style=file "$f" | diff "$f" - | grep -c '^[<>]' || true)
    echo "format: $f: $lines lines differ from .clang-format's layout" >&2
  done
  echo "format: ${#unformatted[@]} of ${#files[@]} files; tools/check/check_format.sh --fix formats them" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format lays them out"
