#!/usr/bin/env bash
# The console echo font's committed table is what tools/generate/make_font8x16.py
# makes from its source, Debian's Terminus console fonts: an edit to the
# generated file, or to the generator, shows here. The fonts come from the
# machine's console-setup-linux when it is installed, otherwise from that
# package downloaded (not installed) into WORK_DIR once. Exit code 77 (a
# skip) when neither Python nor the package can be had.
#
#   font8x16_test.sh SOURCE_DIR WORK_DIR
set -uo pipefail
source_dir=$1
work=$2
skip() { echo "SKIP: $*"; exit 77; }

command -v python3 >/dev/null || skip "python3 is not installed"
fonts=/usr/share/consolefonts
if [ ! -e "$fonts/Uni2-TerminusBold16.psf.gz" ]; then
  fonts=$work/pkg/usr/share/consolefonts
  if [ ! -e "$fonts/Uni2-TerminusBold16.psf.gz" ]; then
    mkdir -p "$work"
    (cd "$work" && rm -f console-setup-linux_*.deb &&
      timeout 120 apt-get download -q console-setup-linux >download.log 2>&1 &&
      dpkg -x console-setup-linux_*.deb pkg) ||
      skip "the fonts' package console-setup-linux could not be downloaded: $(tail -1 "$work/download.log" 2>/dev/null)"
  fi
fi

committed=$source_dir/src/platform/text/font8x16_data.inc
made=$work/font8x16_data.inc
python3 "$source_dir/tools/generate/make_font8x16.py" --output "$made" \
  "$fonts/FullCyrSlav-TerminusBold16.psf.gz" "$fonts/Uni2-TerminusBold16.psf.gz" >/dev/null ||
  { echo "FAIL: tools/generate/make_font8x16.py failed"; exit 1; }
if ! cmp -s "$made" "$committed"; then
  echo "FAIL: src/platform/text/font8x16_data.inc is not what tools/generate/make_font8x16.py makes from"
  echo "Terminus Font; the first lines that differ:"
  diff "$committed" "$made" | head -8
  echo "Remake it as fonts/README.md says (tools/generate/make_font8x16.py with the two font files)."
  exit 1
fi
echo "font8x16_data.inc is what the generator makes"
