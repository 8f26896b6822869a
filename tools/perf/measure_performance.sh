#!/usr/bin/env bash
# Measures satranc side by side with xboard -ncp (Debian's X11 chess board)
# on one Xvfb, in one run: the time from starting each program to its first
# picture, its resident memory and its CPU while it waits, as medians of
# several runs; then the cost of showing one frame in the window at 2x and
# 1x, and the benchmarks of tests/bench. Writes the figures, the machine and
# the commands that reproduce them to docs/performance.md.
#
#   tools/perf/measure_performance.sh
#
# Then the floor: the first picture of satranc beside a minimal SDL2
# program, a plain Xlib program (tools/perf/floor_*.cpp), xlogo and xboard,
# taking turns; and where satranc's start goes, from a preloaded library
# that notes the moments of its parts (tools/perf/phase_shim.cpp); and the
# first picture and memory in a headless Wayland compositor, natively and
# through XWayland, beside X11 (tools/perf/wayland_figures.py).
#
# SATRANC_PERF_RUNS (default 9) runs of each program; SATRANC_PERF_BUILD
# (default build-perf) the build directory; SATRANC_PERF_OUT (default
# docs/performance.md) the report; SATRANC_PERF_BEFORE an executable of an
# earlier build, measured beside this one in the floor and phase tables
# (such as one built from an older commit with `git worktree`), named in
# the report by SATRANC_PERF_BEFORE_NAME (such as the commit).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev libx11-dev python3 \
  xvfb x11-xkb-utils x11-apps xboard sway grim xwayland xdotool passwd util-linux

runs=${SATRANC_PERF_RUNS:-9}
before=${SATRANC_PERF_BEFORE:-}
build=${SATRANC_PERF_BUILD:-build-perf}
out=${SATRANC_PERF_OUT:-docs/performance.md}
settle=2   # seconds from the first picture to reading the memory
idle=5     # seconds over which the CPU of a waiting program is counted
repetitions=5
screen=1920x1080x24
xboard=$(command -v xboard || echo /usr/games/xboard)

echo "== build (Release, with benchmarks)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSATRANC_BENCHMARKS=ON >/dev/null
# satranc-window-probe: the window on its own, showing frames as fast as it
# can (docs/window.md); satranc-first-picture: the whole-process figures.
cmake --build "$build" -j"$(nproc)" \
  --target satranc satranc_bench satranc-window-probe satranc-first-picture \
  satranc-floor-sdl satranc-floor-xlib satranc-phase-shim >/dev/null
first_picture=$build/tests/bench/satranc-first-picture
window_probe=$build/satranc-window-probe

work=$(mktemp -d)
xvfb_pids=()
cleanup() {
  local pid
  for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts an X server of the given screen size on a display number it picks
# itself and writes to a file once it is ready; sets $number.
start_xvfb() {
  local size=$1 name=$2
  Xvfb -displayfd 3 -screen 0 "$size" -br -nolisten tcp -noreset \
    3>"$work/$name.display" >"$work/$name.log" 2>&1 &
  xvfb_pids+=($!)
  number=
  for _ in $(seq 200); do
    number=$(tr -dc '0-9' <"$work/$name.display")
    [ -n "$number" ] && return 0
    sleep 0.05
  done
  cat "$work/$name.log"
  echo "Xvfb did not start" >&2
  exit 1
}

# One X server for both programs.
start_xvfb "$screen" main
main_display=$number

# The same environment for both: the X server and nothing else (xboard
# keeps its settings in $HOME, so it gets a fresh one that stays for all
# runs; satranc reads none).
mkdir -p "$work/home"
measure_with() {
  env -i PATH="$PATH" HOME="$work/home" DISPLAY=":$main_display" LANG=C.UTF-8 \
    ${SATRANC_PHASES:+SATRANC_PHASES="$SATRANC_PHASES"} "$first_picture" "$@"
}
measure() { measure_with --settle "$settle" --idle "$idle" -- "$@"; }
satranc_cmd=("$build/satranc")
xboard_cmd=("$xboard" -ncp)

echo "== side by side with xboard: $runs runs each, about $(( (settle + idle + 1) * 2 * (runs + 1) )) s"
measure "${satranc_cmd[@]}" >/dev/null  # warm-up: both start from the page cache
measure "${xboard_cmd[@]}" >/dev/null
: >"$work/satranc.txt"
: >"$work/xboard.txt"
for i in $(seq "$runs"); do
  # Taking turns, and in turn going first, so that neither gains from drift.
  if [ $((i % 2)) -eq 1 ]; then
    measure "${satranc_cmd[@]}" >>"$work/satranc.txt"
    measure "${xboard_cmd[@]}" >>"$work/xboard.txt"
  else
    measure "${xboard_cmd[@]}" >>"$work/xboard.txt"
    measure "${satranc_cmd[@]}" >>"$work/satranc.txt"
  fi
  echo "   run $i: satranc $(tail -1 "$work/satranc.txt" | cut -d' ' -f2-5)"
  echo "          xboard  $(tail -1 "$work/xboard.txt" | cut -d' ' -f2-5)"
done

# The floor: the first picture only (no memory, no idle time), every
# program in turn, each run starting with the next one.
echo "== the floor: $runs runs each"
floor_names=(satranc)
[ -n "$before" ] && floor_names+=(before)
floor_names+=(sdl2 xlib xlogo xboard)
floor_command() {
  case $1 in
    satranc) echo "$build/satranc" ;;
    before) echo "$before" ;;
    sdl2) echo "$build/tests/bench/satranc-floor-sdl" ;;
    xlib) echo "$build/tests/bench/satranc-floor-xlib" ;;
    xlogo) command -v xlogo ;;
    xboard) echo "$xboard -ncp" ;;
  esac
}
quick() { measure_with --settle 0 --idle 0 "$@"; }
for name in "${floor_names[@]}"; do
  # shellcheck disable=SC2046  # the command's words
  quick -- $(floor_command "$name") >/dev/null  # warm-up
  : >"$work/floor_$name.txt"
done
count=${#floor_names[@]}
for i in $(seq "$runs"); do
  for k in $(seq 0 $((count - 1))); do
    name=${floor_names[$(((i + k) % count))]}
    # shellcheck disable=SC2046
    quick -- $(floor_command "$name") >>"$work/floor_$name.txt"
  done
  line="   run $i:"
  for name in "${floor_names[@]}"; do
    line+=" $name $(tail -1 "$work/floor_$name.txt" | sed 's/.*painted_ms=\([0-9.]*\).*/\1/')"
  done
  echo "$line"
done

# Where satranc's start goes: the preloaded library's record of each run.
echo "== the phases of satranc's start: $runs runs"
phase_names=(satranc)
[ -n "$before" ] && phase_names+=(before)
for name in "${phase_names[@]}"; do : >"$work/phases_$name.txt"; done
for i in $(seq "$runs"); do
  for name in "${phase_names[@]}"; do
    SATRANC_PHASES="$work/phases.txt" quick --preload "$build/tests/bench/libsatranc-phase-shim.so" \
      -- $(floor_command "$name") >/dev/null
    { cat "$work/phases.txt"; echo; } >>"$work/phases_$name.txt"
  done
done

# One frame shown whole, and one changed row, at 2x on this screen and at
# 1x on a second, smaller one (the window picks its scale from the screen).
echo "== showing frames: window_probe bench at 2x and 1x"
probe() {
  env -i PATH="$PATH" HOME="$work/home" DISPLAY=":$1" "$window_probe" bench | tr '\n' ' '
  echo
}
: >"$work/frame_2x.txt"
for _ in $(seq 5); do probe "$main_display" >>"$work/frame_2x.txt"; done
start_xvfb 1280x1024x24 small
: >"$work/frame_1x.txt"
for _ in $(seq 5); do probe "$number" >>"$work/frame_1x.txt"; done

# In a Wayland session: natively, through XWayland and on X11, side by
# side in one run (sway runs as an unprivileged user; see the script).
echo "== in a Wayland session: natively, through XWayland and on X11, $runs runs each"
python3 tools/perf/wayland_figures.py --satranc "$build/satranc" --first-picture "$first_picture" \
  --runs "$runs" --out "$work/wayland.md"

echo "== benchmarks: $repetitions repetitions"
"$build/tests/bench/satranc_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true --benchmark_out="$work/bench.json" \
  --benchmark_out_format=json >/dev/null

first_line() { "$@" 2>&1 | head -1 || true; }
{
  echo "date=$(date -u +%Y-%m-%d)"
  echo "nproc=$(nproc)"
  echo "cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
  echo "memory=$(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)"
  echo "os=$(. /etc/os-release && echo "$PRETTY_NAME")"
  echo "kernel=$(uname -r)"
  echo "compiler=$(first_line c++ --version)"
  # This machine's own architecture: other architectures' copies of the
  # library may be installed beside it for cross-building.
  echo "sdl=$(dpkg-query -W -f='${Version}' "libsdl2-2.0-0:$(dpkg --print-architecture)" 2>/dev/null || echo '?')"
  echo "xvfb=Xvfb $(dpkg-query -W -f='${Version}' xvfb 2>/dev/null || echo '?')"
  echo "xboard=$(dpkg-query -W -f='${Version}' xboard 2>/dev/null || echo '?')"
  echo "screen=$screen"
  echo "idle=$idle"
  echo "repetitions=$repetitions"
  echo "before=${SATRANC_PERF_BEFORE_NAME:-}"
} >"$work/machine.txt"

floor_args=()
for name in "${floor_names[@]}"; do floor_args+=(--floor "$name=$work/floor_$name.txt"); done
for name in "${phase_names[@]}"; do floor_args+=(--phases "$name=$work/phases_$name.txt"); done
python3 tools/perf/write_report.py --satranc "$work/satranc.txt" --xboard "$work/xboard.txt" \
  "${floor_args[@]}" \
  --frame-1x "$work/frame_1x.txt" --frame-2x "$work/frame_2x.txt" --wayland "$work/wayland.md" \
  --bench "$work/bench.json" --machine "$work/machine.txt" --out "$out"
echo "== wrote $out"
sed -n '/^## Goals/,/^## satranc/p' "$out" | sed '$d'
