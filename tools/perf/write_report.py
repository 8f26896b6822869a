#!/usr/bin/env python3
"""Writes docs/performance.md from the figures tools/perf/measure_performance.sh
collected: the side-by-side runs of satranc and xboard (one line of
first_picture output per run), the Google Benchmark JSON of satranc_bench
and a few facts about the machine.

  write_report.py --satranc FILE --xboard FILE --bench FILE --machine FILE --out FILE
"""
import argparse
import json
import re
import statistics

GOAL_PICTURE_RATIO = 0.8
GOAL_MEMORY_RATIO = 0.3
GOAL_FRAME_2X_MS = 1.0
GOAL_FLOOR_SDL_RATIO = 0.75
GOAL_FLOOR_XBOARD_RATIO = 0.2

FLOOR_LABELS = {
    "satranc": "satranc",
    "before": "satranc, an earlier build",
    "sdl2": "a minimal SDL2 program, 1280x960 surface (`tools/perf/floor_sdl.cpp`)",
    "xlib": "plain Xlib, `XPutImage` of 1280x960 (`tools/perf/floor_xlib.cpp`)",
    "xlogo": "xlogo",
    "xboard": "xboard -ncp",
}


def named_files(pairs):
    """NAME=FILE arguments, in order."""
    return [tuple(p.split("=", 1)) for p in pairs or []]


def read_phases(path):
    """The phase shim's records, one block per run: {call: (count, first,
    last, inside)}."""
    runs, run = [], {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if not fields:
                if run:
                    runs.append(run)
                run = {}
                continue
            run[fields[0]] = (int(fields[1]), *map(float, fields[2:5]))
    if run:
        runs.append(run)
    return [r for r in runs if r.get("wait", (0,))[0] > 0]


def phase_rows(run):
    """The phases of one run, in ms, in the order of the start."""
    def inside(name):
        return run.get(name, (0, 0, 0, 0))[3]

    def first(name):
        return run.get(name, (0, 0, 0, 0))[1]

    def last(name):
        return run.get(name, (0, 0, 0, 0))[2]

    bus = last("waitpid") - first("fork") if run.get("fork", (0,))[0] > 0 else 0.0
    init = inside("SDL_InitSubSystem")
    parts = inside("XOpenDisplay") + bus + inside("XSetLocaleModifiers") + inside("XOpenIM")
    return [
        ("fork → exec → shared libraries mapped (the preloaded library starts)", first("main")),
        ("the program, up to SDL's start (its compose-table and session-bus choices)",
         first("SDL_InitSubSystem") - first("main")),
        ("SDL's video start (`SDL_InitSubSystem`), all of it", init),
        ("&nbsp;&nbsp;of it `XOpenDisplay`", inside("XOpenDisplay")),
        ("&nbsp;&nbsp;of it the session-bus attempt: a fork, the search for `dbus-launch`", bus),
        ("&nbsp;&nbsp;of it Xlib's locale database (`XSetLocaleModifiers`)", inside("XSetLocaleModifiers")),
        ("&nbsp;&nbsp;of it `XOpenIM`: reading the compose table", inside("XOpenIM")),
        ("&nbsp;&nbsp;the rest: XRandR, XInput2, Xkb, atoms", init - parts),
        (f"`XInternAtom`, {run.get('XInternAtom', (0,))[0]} round trips (in SDL's start and its window)",
         inside("XInternAtom")),
        ("`SDL_CreateWindow` (map, MapNotify)", inside("SDL_CreateWindow")),
        ("from the window to the first image sent", first("PutImage") - last("SDL_CreateWindow")),
        (f"the first frame: {run.get('PutImage', (0,))[0]} images, to the program's first wait",
         first("wait") - first("PutImage")),
        ("`SDL_SetWindowMinimumSize`, before the first image (b) or after it (a)",
         inside("SDL_SetWindowMinimumSize"),
         "b" if 0 < first("SDL_SetWindowMinimumSize") < first("PutImage") else "a"),
        ("**fork to the program's first wait, the picture sent**", first("wait")),
    ]


def read_runs(path):
    runs = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            run = {}
            for field in re.findall(r"(\w+)=(\S+)", line):
                run[field[0]] = field[1]
            runs.append(run)
    return runs


def read_frames(path):
    """window_probe bench lines: whole frame and one changed row, wall and
    this process's CPU, in ms."""
    frames = {"whole": [], "whole_cpu": [], "row": [], "row_cpu": []}
    if not path:
        return frames
    pattern = r"%s: (\d+(?:\.\d+)?) us \(of which this process's CPU (\d+(?:\.\d+)?) us\)"
    with open(path, encoding="utf-8") as f:
        for line in f:
            for key, label in (("whole", "whole frame"), ("row", "one row changed")):
                m = re.search(pattern % label, line)
                if m:
                    frames[key].append(float(m.group(1)) / 1000)
                    frames[key + "_cpu"].append(float(m.group(2)) / 1000)
    return frames


def column(runs, key):
    return [float(r[key]) for r in runs if key in r]


def median(values):
    return statistics.median(values) if values else float("nan")


def spread(values, unit, digits=1):
    if not values:
        return "n/a"
    fmt = f"{{:.{digits}f}}"
    return f"{fmt.format(median(values))} {unit} ({fmt.format(min(values))} to {fmt.format(max(values))})"


def read_machine(path):
    facts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            facts[key] = value
    return facts


def bench_table(bench):
    """Median of the repetitions for every benchmark, in order of appearance."""
    rows = {}
    order = []
    for b in bench.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "iteration" and any(
            x.get("run_type") == "aggregate" and x.get("run_name") == name
            for x in bench["benchmarks"]
        ):
            continue  # its median is reported
        if name not in rows:
            order.append(name)
        rows[name] = b
    return [(name, rows[name]) for name in order]


def in_ms(b, key):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b[key] * scale


def fmt_time(ms):
    if ms >= 1000:
        return f"{ms / 1000:.3g} s"
    if ms >= 1:
        return f"{ms:.3g} ms"
    if ms >= 0.001:
        return f"{ms * 1000:.3g} µs"
    return f"{ms * 1e6:.3g} ns"


def fmt_spread(values):
    if not values:
        return "n/a"
    return f"{fmt_time(median(values))} ({fmt_time(min(values))} to {fmt_time(max(values))})"


SKIP_KEYS = {
    "name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
    "iterations", "real_time", "cpu_time", "time_unit", "family_index",
    "per_family_instance_index", "aggregate_name", "aggregate_unit",
}


def counters(b):
    parts = []
    for key, value in b.items():
        if key in SKIP_KEYS or not isinstance(value, (int, float)):
            continue
        parts.append(f"{key} {value:g}")
    return ", ".join(parts)


def frame_2x(rows):
    """The benchmarks that show one frame at 2x, by name."""
    found = []
    for name, b in rows:
        n = name.lower()
        if re.search(r"frame|show|present|convert|scale", n) and re.search(r"2x|/2(\b|$)|scale:2", n):
            found.append((name, in_ms(b, "real_time")))
    return found


def shared_surface_kib(top):
    for entry in top.split(","):
        name, _, kib = entry.rpartition(":")
        if name.startswith("SYSV") and kib.isdigit():
            return int(kib)
    return 0


def verdict(ok):
    return "met" if ok else "**missed**"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--satranc", required=True)
    ap.add_argument("--xboard", required=True)
    ap.add_argument("--bench", required=True)
    ap.add_argument("--frame-1x")
    ap.add_argument("--frame-2x")
    ap.add_argument("--machine", required=True)
    ap.add_argument("--floor", action="append", help="NAME=FILE: first_picture lines of a floor program")
    ap.add_argument("--phases", action="append", help="NAME=FILE: the phase shim's records")
    ap.add_argument("--wayland", help="the Wayland section, as tools/perf/wayland_figures.py wrote it")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    sat = read_runs(args.satranc)
    xb = read_runs(args.xboard)
    machine = read_machine(args.machine)
    with open(args.bench, encoding="utf-8") as f:
        bench = json.load(f)
    rows = bench_table(bench)

    s_paint, x_paint = column(sat, "painted_ms"), column(xb, "painted_ms")
    s_map, x_map = column(sat, "mapped_ms"), column(xb, "mapped_ms")
    s_rss, x_rss = column(sat, "rss_kib"), column(xb, "rss_kib")
    s_pss, x_pss = column(sat, "pss_kib"), column(xb, "pss_kib")
    s_cpu, x_cpu = column(sat, "cpu_ms"), column(xb, "cpu_ms")

    picture_ratio = median(s_paint) / median(x_paint)
    rss_ratio = median(s_rss) / median(x_rss)
    pss_ratio = median(s_pss) / median(x_pss)
    idle_cpu = max(s_cpu) if s_cpu else float("nan")
    frames = frame_2x(rows)
    shown_1x = read_frames(args.frame_1x)
    shown_2x = read_frames(args.frame_2x)
    long_game = next((b for name, b in rows if "LongGame" in name), None)
    if machine.get("before"):
        FLOOR_LABELS["before"] = f"satranc before: {machine['before']}"
    floor = {name: column(read_runs(path), "painted_ms") for name, path in named_files(args.floor)}
    phases = {name: read_phases(path) for name, path in named_files(args.phases)}
    floor_sdl = floor_xboard = None
    if floor.get("satranc") and floor.get("sdl2") and floor.get("xboard"):
        floor_sdl = median(floor["satranc"]) / median(floor["sdl2"])
        floor_xboard = median(floor["satranc"]) / median(floor["xboard"])

    gl_sat = sorted({r.get("gl", "?") for r in sat})
    gl_xb = sorted({r.get("gl", "?") for r in xb})
    top_sat = sat[len(sat) // 2].get("top", "") if sat else ""
    top_xb = xb[len(xb) // 2].get("top", "") if xb else ""

    out = []
    w = out.append
    w("# Performance")
    w("")
    w("Written by `tools/perf/measure_performance.sh`; run it again to bring these figures up")
    w("to date on your machine. All times are medians, with the lowest and highest run")
    w("in brackets.")
    w("")
    w(f"- Date: {machine.get('date', '?')}")
    w(f"- Machine: {machine.get('cpu', '?')}, {machine.get('nproc', '?')} processors, "
      f"{machine.get('memory', '?')} memory; {machine.get('os', '?')}, Linux {machine.get('kernel', '?')}")
    w(f"- Software: {machine.get('compiler', '?')}; SDL {machine.get('sdl', '?')}; "
      f"{machine.get('xvfb', '?')}; xboard {machine.get('xboard', '?')}")
    w(f"- Runs: {len(sat)} of each program, taking turns, on one Xvfb "
      f"({machine.get('screen', '?')}), after one unmeasured warm-up run each")
    w("")
    w("## Goals")
    w("")
    w("| Goal | Figure | Verdict |")
    w("|---|---|---|")
    w(f"| No CPU while waiting for a key | {idle_cpu:.0f} ms of CPU in {machine.get('idle', '5')} s "
      f"idle (highest of all runs) | {verdict(idle_cpu == 0)} |")
    w(f"| First picture within {GOAL_PICTURE_RATIO}x xboard's time | {median(s_paint):.1f} ms against "
      f"{median(x_paint):.1f} ms: {picture_ratio:.2f}x | {verdict(picture_ratio <= GOAL_PICTURE_RATIO)} |")
    w(f"| Resident memory at most {GOAL_MEMORY_RATIO}x xboard's | RSS {median(s_rss) / 1024:.1f} MiB "
      f"against {median(x_rss) / 1024:.1f} MiB: {rss_ratio:.2f}x (PSS {pss_ratio:.2f}x) | "
      f"{verdict(rss_ratio <= GOAL_MEMORY_RATIO)} |")
    if shown_2x["whole"]:
        shown = median(shown_2x["whole"])
        conversion = "".join(f"; converting it alone ({n}): {fmt_time(ms)}" for n, ms in frames)
        w(f"| One 2x frame in at most {GOAL_FRAME_2X_MS:g} ms | {fmt_time(shown)} to show a whole "
          f"1280x960 frame in the window, {fmt_time(median(shown_2x['whole_cpu']))} of it satranc's CPU"
          f"{conversion} | {verdict(shown <= GOAL_FRAME_2X_MS)} |")
    elif frames:
        worst = max(ms for _, ms in frames)
        w(f"| One 2x frame in at most {GOAL_FRAME_2X_MS:g} ms | {fmt_time(worst)} "
          f"({', '.join(n for n, _ in frames)}) | {verdict(worst <= GOAL_FRAME_2X_MS)} |")
    else:
        w(f"| One 2x frame in at most {GOAL_FRAME_2X_MS:g} ms | no frame benchmark at 2x found | "
          f"not measured |")
    if floor_sdl is not None:
        w(f"| First picture at most {GOAL_FLOOR_SDL_RATIO}x a minimal SDL2 program's and "
          f"{GOAL_FLOOR_XBOARD_RATIO}x xboard's (the floor, below) | {median(floor['satranc']):.1f} ms "
          f"against {median(floor['sdl2']):.1f} ms and {median(floor['xboard']):.1f} ms: "
          f"{floor_sdl:.2f}x and {floor_xboard:.2f}x | "
          f"{verdict(floor_sdl <= GOAL_FLOOR_SDL_RATIO and floor_xboard <= GOAL_FLOOR_XBOARD_RATIO)} |")
    if long_game is not None:
        growth = long_game.get("rss_growth_kib", float("nan"))
        w(f"| Resident memory flat over a long game | {growth:g} KiB more after "
          f"{long_game.get('moves', 0):,.0f} moves than after 1,000 | {verdict(growth <= 64)} |")
    w("")
    missed = []
    if picture_ratio > GOAL_PICTURE_RATIO:
        missed.append(f"- First picture: {picture_ratio / GOAL_PICTURE_RATIO - 1:.0%} over the goal.")
    if rss_ratio > GOAL_MEMORY_RATIO:
        goal_kib = GOAL_MEMORY_RATIO * median(x_rss)
        missed.append(f"- Memory: {rss_ratio / GOAL_MEMORY_RATIO - 1:.0%} over the goal "
                      f"({(median(s_rss) - goal_kib) / 1024:.1f} MiB more than "
                      f"{goal_kib / 1024:.1f} MiB); the largest mappings of satranc are "
                      f"{top_sat.replace(',', ', ')} (KiB).")
        shm = shared_surface_kib(top_sat)
        if shm:
            without = median(s_rss) - shm
            missed.append(f"  The `SYSV` mapping, {shm / 1024:.1f} MiB, is the window's pixel surface, "
                          "which SDL shares with the X server (MIT-SHM): the whole window, 4 bytes a "
                          "pixel, written by the program as it scales the 640x480 picture up. It counts "
                          "in full in satranc's RSS (half of it in its PSS, the other half in the "
                          f"server's). Without it satranc would use {without / 1024:.1f} MiB, "
                          f"{without / median(x_rss):.2f}x xboard's.")
            missed.append(f"  Of the rest, {median(column(sat, 'file_kib')) / 1024:.1f} MiB are pages of "
                          f"mapped files, nearly all of the {median(column(sat, 'libraries')):.0f} shared "
                          "libraries: Debian's libSDL2 links its sound, codec, D-Bus and systemd "
                          "libraries whether a program uses them or not.")
    if idle_cpu != 0:
        missed.append("- CPU while waiting: the program used CPU while it sat waiting for a key.")
    if any(g != "none" for g in gl_sat):
        missed.append(f"- satranc has a GL stack mapped: {', '.join(gl_sat)}.")
    if missed:
        w("Where a goal is missed, by how much, and what the figures show:")
        w("")
        out.extend(missed)
        w("")

    w("## satranc and xboard side by side")
    w("")
    w("Both programs are started the same way by `tools/perf/first_picture` on the same")
    w("X server, with no window manager. Time runs from the fork that starts the program.")
    w("*Mapped* is the first poll (every millisecond) that finds the program's window")
    w("viewable; *first picture* the first poll at which its pixels on the screen,")
    w("read along 32 rows spread over the window, are no longer one flat colour: for")
    w("satranc that is the credits panel, for xboard the first of its widgets to paint,")
    w("which favours xboard. Memory is read 2 s after the first picture, with the")
    w("program waiting for input; CPU is utime + stime over the following idle seconds.")
    w("")
    w("| | satranc | xboard -ncp |")
    w("|---|---|---|")
    w(f"| Window mapped | {spread(s_map, 'ms')} | {spread(x_map, 'ms')} |")
    w(f"| First picture | {spread(s_paint, 'ms')} | {spread(x_paint, 'ms')} |")
    w(f"| Resident memory (VmRSS) | {spread([v / 1024 for v in s_rss], 'MiB')} | "
      f"{spread([v / 1024 for v in x_rss], 'MiB')} |")
    for key, label in (("anon_kib", "of it private (RssAnon)"), ("file_kib", "of it mapped files, mostly libraries (RssFile)"),
                       ("shmem_kib", "of it shared memory (RssShmem)")):
        w(f"| &nbsp;&nbsp;{label} | {spread([v / 1024 for v in column(sat, key)], 'MiB')} | "
          f"{spread([v / 1024 for v in column(xb, key)], 'MiB')} |")
    w(f"| Proportional memory (Pss) | {spread([v / 1024 for v in s_pss], 'MiB')} | "
      f"{spread([v / 1024 for v in x_pss], 'MiB')} |")
    w(f"| CPU while waiting, {machine.get('idle', '5')} s | {spread(s_cpu, 'ms', 0)} | "
      f"{spread(x_cpu, 'ms', 0)} |")
    w(f"| Shared libraries mapped | {median(column(sat, 'libraries')):.0f} | "
      f"{median(column(xb, 'libraries')):.0f} |")
    w(f"| GL libraries mapped | {', '.join(gl_sat)} | {', '.join(gl_xb)} |")
    w(f"| Largest mappings (Rss, KiB) | {top_sat.replace(',', ', ')} | {top_xb.replace(',', ', ')} |")
    w("")
    if floor:
        w("## The floor")
        w("")
        w("The first picture of each program, from the fork that starts it, as above; every")
        w(f"program in turn, {len(floor.get('satranc', []))} runs each, each run starting with the next program, so")
        w("that drift in the machine's load falls on all alike. The environment is the")
        w("measuring script's: `LANG=C.UTF-8`, a fresh `HOME`, no session bus, no window manager.")
        w("")
        w("| Program | First picture | against the minimal SDL2 program | against xboard |")
        w("|---|---|---|---|")
        for name, values in floor.items():
            to_sdl = median(values) / median(floor["sdl2"]) if floor.get("sdl2") else float("nan")
            to_xb = median(values) / median(floor["xboard"]) if floor.get("xboard") else float("nan")
            w(f"| {FLOOR_LABELS.get(name, name)} | {spread(values, 'ms')} | {to_sdl:.2f}x | {to_xb:.2f}x |")
        w("")
    if any(phases.values()):
        names = [n for n in phases if phases[n]]
        w("## Where satranc's start goes")
        w("")
        w("`tools/perf/phase_shim.cpp`, preloaded into the program by `first_picture --preload`,")
        w("notes when the calls of SDL, Xlib and the C library that make up the start begin and")
        w("end, in ms from the fork; medians of the runs (the parts' medians need not add up to")
        w("the total's). The shim itself slows the start a little.")
        w("")
        w("| Phase | " + " | ".join(FLOOR_LABELS.get(n, n).split(" (")[0] for n in names) + " |")
        w("|---|" + "---|" * len(names))
        per_name = {n: [phase_rows(r) for r in phases[n]] for n in names}
        for k, (label, *_) in enumerate(per_name[names[0]][0]):
            cells = []
            for n in names:
                values = [rows_[k][1] for rows_ in per_name[n]]
                notes = sorted({rows_[k][2] for rows_ in per_name[n] if len(rows_[k]) > 2})
                cells.append(f"{median(values):.1f}" + (f" ({'/'.join(notes)})" if notes else ""))
            label = re.sub(r"\d+ (round trips|images)", r"\1", label) if len(names) > 1 else label
            w(f"| {label} | " + " | ".join(cells) + " |")
        w("")
    if shown_1x["whole"] or shown_2x["whole"]:
        w("## Showing a frame")
        w("")
        w("`tools/view/window_probe.cpp bench` opens the program's SDL window on its own and shows")
        w("2,000 frames in a row, each changed in its first and last row so that the whole")
        w("frame is converted and sent, then 2,000 frames with one changed row. Time per frame,")
        w("wall clock (until the X server has the pixels) and satranc's own CPU; median of")
        w(f"{len(shown_2x['whole'])} runs, lowest and highest in brackets. 2x is the window on the")
        w("1920x1080 screen above, 1x on a second Xvfb of 1280x1024, since the window picks")
        w("its scale from the screen. The wall time includes the X server's copying and")
        w("varies with the load on the machine.")
        w("")
        w("| | 1x (640x480) | 2x (1280x960) |")
        w("|---|---|---|")
        for key, label in (("whole", "Whole frame"), ("row", "One changed row")):
            cells = []
            for shown in (shown_1x, shown_2x):
                if shown[key]:
                    cells.append(f"{fmt_spread(shown[key])}, CPU {fmt_time(median(shown[key + '_cpu']))}")
                else:
                    cells.append("n/a")
            w(f"| {label} | {cells[0]} | {cells[1]} |")
        w("")
    # The Wayland section (tools/perf/wayland_figures.py) as it wrote it:
    # this run's, or else the one the report had.
    if args.wayland:
        with open(args.wayland, encoding="utf-8") as f:
            out.append(f.read())
    else:
        kept = kept_section(args.out, WAYLAND_BEGIN, "## Benchmarks")
        if kept:
            out.append(kept)
    w("## Benchmarks")
    w("")
    w("Google Benchmark, `satranc_bench` of a Release build, median of "
      f"{machine.get('repetitions', '?')} repetitions. Debian's libbenchmark")
    w("announces itself as a debug build; that concerns the library's own code, not")
    w("what it times.")
    w("")
    w("| Benchmark | Time | CPU | Counters |")
    w("|---|---|---|---|")
    for name, b in rows:
        w(f"| `{name}` | {fmt_time(in_ms(b, 'real_time'))} | {fmt_time(in_ms(b, 'cpu_time'))} | "
          f"{counters(b)} |")
    w("")
    if long_game is not None:
        w("The long game (`BM_LongGame`) plays 100,000 moves through the whole program on")
        w("the in-memory display, both knights of each side going out and back, the keys")
        w("typed as the program asks. Its counters give the resident memory of the")
        w("benchmark process after 1,000, 10,000 and 100,000 moves.")
        w("")
    w("## Reproducing")
    w("")
    w("```sh")
    w("tools/perf/measure_performance.sh            # everything above; writes this file")
    w("SATRANC_PERF_RUNS=15 tools/perf/measure_performance.sh   # more runs")
    w("SATRANC_PERF_BEFORE=../old/build-perf/satranc tools/perf/measure_performance.sh  # beside an earlier build")
    w("```")
    w("")
    w("Or piece by piece, with an X server on `$DISPLAY`:")
    w("")
    w("```sh")
    w("cmake -S . -B build-perf -DCMAKE_BUILD_TYPE=Release -DSATRANC_BENCHMARKS=ON")
    w("cmake --build build-perf")
    w("build-perf/tests/bench/satranc-first-picture -- build-perf/satranc")
    w("build-perf/tests/bench/satranc-first-picture -- /usr/games/xboard -ncp")
    w("build-perf/tests/bench/satranc-first-picture --settle 0 --idle 0 -- build-perf/tests/bench/satranc-floor-sdl")
    w("SATRANC_PHASES=phases.txt build-perf/tests/bench/satranc-first-picture --settle 0 --idle 0 \\")
    w("  --preload build-perf/tests/bench/libsatranc-phase-shim.so -- build-perf/satranc")
    w("build-perf/satranc-window-probe bench")
    w("build-perf/tests/bench/satranc_bench")
    w("build-perf/tests/bench/satranc_bench --benchmark_filter=LongGame")
    w("```")
    w("")
    # The figures of a backlog of keys (tools/perf/key_backlog.cpp), up to
    # the browser's, which tools/perf/measure_web.sh writes at the end.
    out.append(kept_section(args.out, BACKLOG_BEGIN, BROWSER_BEGIN))
    out.append(kept_section(args.out, BROWSER_BEGIN))
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


BACKLOG_BEGIN = "## A backlog of keys"
WAYLAND_BEGIN = "<!-- wayland figures: tools/perf/wayland_figures.py -->"
BROWSER_BEGIN = "<!-- browser figures: tools/perf/measure_web.sh -->"


def kept_section(path, begin, end=None):
    """A section of the report written by another tool, kept as it is: from
    its marker `begin` up to the marker `end` (or to the end of the report).
    Empty when the report or the marker is not there."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except FileNotFoundError:
        return ""
    at = text.find(begin)
    if at < 0:
        return ""
    stop = text.find(end, at) if end else -1
    section = text[at:stop if stop >= 0 else len(text)]
    return section.rstrip("\n") + "\n" if end else section


if __name__ == "__main__":
    main()
