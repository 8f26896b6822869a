#!/usr/bin/env python3
"""The program's first picture and memory in a Wayland session, side by side
in one run: natively and through XWayland in one headless sway (1920x1080,
scale 1, XWayland running from the start as a desktop has it), and on X11
(Xvfb of the same size, measured by tools/perf/first_picture). Writes a
Markdown section for docs/performance.md.

  wayland_figures.py --satranc BIN --first-picture BIN [--runs N] --out FILE

sway refuses to run as root: run as root, the compositor and the program run
as the system user the Wayland tests use (made if missing), else as the
caller. Every wait is time-limited.
"""
import argparse
import os
import pwd
import select
import shutil
import signal
import statistics
import subprocess
import tempfile
import time

USER = "satranc-tests"
WIDTH, HEIGHT = 1920, 1080
SETTLE = 2.0      # seconds from the first picture to reading the memory
DEADLINE = 20.0   # seconds a program may take to show its first picture
PANEL = (0x55, 0x55, 0x55)  # the credits panel's dark grey interior
# A column through the middle of the output: the 2x credits panel covers it.
COLUMN = f"{WIDTH // 2},{HEIGHT // 2 - 240} 1x480"
GL = ("libGL", "libEGL", "libGLX", "dri", "libLLVM", "libgallium")


class User:
    def __init__(self):
        self.prefix = []
        self.uid = self.gid = None
        if os.geteuid() != 0:
            return
        try:
            entry = pwd.getpwnam(USER)
        except KeyError:
            subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                            "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", USER],
                           check=True, timeout=60)
            entry = pwd.getpwnam(USER)
        self.uid, self.gid = entry.pw_uid, entry.pw_gid
        self.prefix = ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}",
                       "--clear-groups", "--pdeathsig=SIGKILL", "--"]

    def own(self, path):
        if self.uid is not None:
            os.chown(path, self.uid, self.gid)


def wait_for(what, ready, seconds=15.0):
    deadline = time.monotonic() + seconds
    while not ready():
        if time.monotonic() > deadline:
            raise SystemExit(f"wayland_figures: {what} not ready within {seconds} s")
        time.sleep(0.02)


class Session:
    """A headless sway with XWayland, and an Xvfb beside it."""

    def __init__(self, work, user):
        self.work, self.user = work, user
        self.runtime = os.path.join(work, "runtime")
        os.mkdir(self.runtime, 0o700)
        user.own(self.runtime)
        config = os.path.join(self.runtime, "config")
        with open(config, "w", encoding="utf-8") as f:
            f.write("default_border none\nxwayland force\n"
                    "exec sh -c 'printf %s \"$DISPLAY\" >\"$XDG_RUNTIME_DIR/x.tmp\" && "
                    "mv \"$XDG_RUNTIME_DIR/x.tmp\" \"$XDG_RUNTIME_DIR/x-display\"'\n")
        user.own(config)
        self.base = {"PATH": os.environ["PATH"], "HOME": self.runtime, "LC_ALL": "C.UTF-8",
                     "XDG_RUNTIME_DIR": self.runtime,
                     "SWAYSOCK": os.path.join(self.runtime, "ipc.sock")}
        self.log = open(os.path.join(work, "sway.log"), "w", encoding="utf-8")
        self.sway = subprocess.Popen(
            user.prefix + ["sway", "--config", config],
            env=dict(self.base, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                     WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS="0"),
            stdout=self.log, stderr=self.log, cwd="/")
        wait_for("sway", lambda: self.tool(["swaymsg", "-t", "get_version"]).returncode == 0)
        sockets = [n for n in os.listdir(self.runtime) if n.startswith("wayland-") and "." not in n]
        self.base["WAYLAND_DISPLAY"] = sockets[0]
        self.tool(["swaymsg", "create_output"])
        self.tool(["swaymsg", f"output HEADLESS-1 mode {WIDTH}x{HEIGHT} scale 1"])
        x_file = os.path.join(self.runtime, "x-display")
        wait_for("XWayland", lambda: os.path.exists(x_file))
        self.base["DISPLAY"] = open(x_file, encoding="utf-8").read().strip()
        wait_for("XWayland", lambda: self.tool(["xdotool", "getdisplaygeometry"]).returncode == 0)
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp",
             "-noreset"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        ready, _, _ = select.select([self.xvfb.stdout], [], [], 15)
        number = self.xvfb.stdout.readline().decode().strip() if ready else ""
        if not number:
            raise SystemExit("wayland_figures: Xvfb did not start within 15 s")
        self.x11_display = ":" + number

    def tool(self, argv, env=None):
        return subprocess.run(self.user.prefix + argv, env=env or self.base, capture_output=True,
                              timeout=30, cwd="/")

    def painted(self):
        shot = self.tool(["grim", "-t", "ppm", "-g", COLUMN, "-"]).stdout
        header = shot.split(b"\n", 3)
        if len(header) < 4:
            return False
        pixels = header[3]
        return any(tuple(pixels[i:i + 3]) == PANEL for i in range(0, len(pixels) - 2, 3))

    def close(self):
        for process in (self.sway, self.xvfb):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        self.log.close()


def reachable(user, program, work):
    """The program as the user may run it: itself where the user can read it,
    else a copy with the files a build keeps beside it (its EGL stand-in and
    compose table)."""
    if subprocess.run(user.prefix + ["test", "-r", program], timeout=30).returncode == 0:
        return program
    for name in (os.path.basename(program), "libsatranc-egl-stand-in.so", "satranc.compose"):
        source = os.path.join(os.path.dirname(program), name)
        if os.path.exists(source):
            shutil.copy2(source, os.path.join(work, name))
            user.own(os.path.join(work, name))
    return os.path.join(work, os.path.basename(program))


def proc_status(pid):
    fields = {}
    with open(f"/proc/{pid}/status", encoding="utf-8") as f:
        for line in f:
            name, _, value = line.partition(":")
            fields[name] = value.split()[0] if value.split() else ""
    return fields


def gl_mapped(pid):
    with open(f"/proc/{pid}/maps", encoding="utf-8") as f:
        names = {line.split()[-1].rsplit("/", 1)[-1] for line in f if "/" in line}
    return sorted(n for n in names if any(n.startswith(g) for g in GL))


def measure_wayland(session, program, native):
    env = dict(session.base)
    if native:
        env.pop("DISPLAY")  # a Wayland session without XWayland's variable
    else:
        env["SDL_VIDEODRIVER"] = "x11"
    start = time.monotonic()
    child = subprocess.Popen(session.user.prefix + [program], env=env, cwd="/",
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not session.painted():
            if child.poll() is not None or time.monotonic() - start > DEADLINE:
                raise SystemExit(f"wayland_figures: {program} showed no picture "
                                 f"({'natively' if native else 'through XWayland'})")
        painted_ms = (time.monotonic() - start) * 1000
        time.sleep(SETTLE)
        status = proc_status(child.pid)
        return {"painted_ms": painted_ms, "rss_kib": int(status["VmRSS"]),
                "threads": int(status["Threads"]), "gl": gl_mapped(child.pid)}
    finally:
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            child.kill()


def measure_x11(session, program, first_picture):
    env = {"PATH": os.environ["PATH"], "HOME": session.work, "LANG": "C.UTF-8",
           "DISPLAY": session.x11_display}
    out = subprocess.run([first_picture, "--settle", str(SETTLE), "--idle", "0", "--", program],
                         env=env, capture_output=True, text=True, timeout=60, check=True).stdout
    values = dict(word.split("=", 1) for word in out.split() if "=" in word)
    return {"painted_ms": float(values["painted_ms"]), "rss_kib": int(values["rss_kib"]),
            "threads": None, "gl": [] if values.get("gl", "none") == "none" else [values["gl"]]}


def summary(runs, key, scale=1.0, digits=1):
    values = [r[key] / scale for r in runs]
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f} to {max(values):.{digits}f})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--satranc", required=True)
    parser.add_argument("--first-picture", required=True)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    user = User()
    work = tempfile.mkdtemp(prefix="satranc-wayland-figures-")
    os.chmod(work, 0o755)
    session = None
    try:
        program = reachable(user, os.path.abspath(args.satranc), work)
        session = Session(work, user)
        ways = {
            "native": lambda: measure_wayland(session, program, True),
            "xwayland": lambda: measure_wayland(session, program, False),
            "x11": lambda: measure_x11(session, program, args.first_picture),
        }
        names = list(ways)
        for name in names:
            ways[name]()  # warm-up: all start from the page cache
        results = {name: [] for name in names}
        for i in range(args.runs):
            # Taking turns, each in turn going first.
            for k in range(len(names)):
                name = names[(i + k) % len(names)]
                results[name].append(ways[name]())
            print(f"   run {i + 1}: " + ", ".join(
                f"{n} {results[n][-1]['painted_ms']:.1f} ms {results[n][-1]['rss_kib'] / 1024:.1f} MiB"
                for n in names), flush=True)
    finally:
        if session:
            session.close()
        shutil.rmtree(work, ignore_errors=True)
    write(args, results)


def write(args, results):
    def version(package):
        return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                              capture_output=True, text=True).stdout or "?"

    native, xwayland, x11 = results["native"], results["xwayland"], results["x11"]
    median = lambda runs, key: statistics.median(r[key] for r in runs)
    picture_ratio = median(native, "painted_ms") / median(xwayland, "painted_ms")
    memory_ratio = median(native, "rss_kib") / median(x11, "rss_kib")
    labels = {"native": "natively (Wayland)", "xwayland": "through XWayland",
              "x11": "on X11 (Xvfb)"}
    lines = [
        "<!-- wayland figures: tools/perf/wayland_figures.py -->",
        "## In a Wayland session",
        "",
        f"Written by `tools/perf/wayland_figures.py` (run by `tools/perf/measure_performance.sh`). "
        f"One headless sway {version('sway')} (pixman renderer, one output {WIDTH}x{HEIGHT} "
        f"at scale 1, XWayland {version('xwayland')} running from the start, as a desktop has it) "
        f"and one Xvfb of the same size; {args.runs} runs of each way, taking turns, after one "
        "unmeasured warm-up each. The window opens at 2x in all three.",
        "",
        "| Goal | Figure | Verdict |",
        "|---|---|---|",
        f"| First picture natively no slower than through XWayland | "
        f"{median(native, 'painted_ms'):.1f} ms against {median(xwayland, 'painted_ms'):.1f} ms: "
        f"{picture_ratio:.2f}x | {'met' if picture_ratio <= 1 else 'not met'} |",
        f"| Resident memory natively within 1.5x of X11's | "
        f"{median(native, 'rss_kib') / 1024:.1f} MiB against {median(x11, 'rss_kib') / 1024:.1f} MiB: "
        f"{memory_ratio:.2f}x | {'met' if memory_ratio <= 1.5 else 'not met'} |",
        "",
        "| Way | First picture, ms | Resident memory, MiB | Threads | GL libraries mapped |",
        "|---|---|---|---|---|",
    ]
    for name, runs in results.items():
        threads = "-" if runs[0]["threads"] is None else str(int(median(runs, "threads")))
        gl = sorted({g for r in runs for g in r["gl"]})
        lines.append(f"| {labels[name]} | {summary(runs, 'painted_ms')} | "
                     f"{summary(runs, 'rss_kib', 1024)} | {threads} | {', '.join(gl) or 'none'} |")
    lines += [
        "",
        "- *First picture*: from starting the program to the first screenshot that shows the",
        "  credits panel's grey. In the compositor that is `grim` of a column through the middle of",
        "  the output, taken again as soon as the last returns (each takes about 20 ms here), so the",
        "  figure includes the compositor's next frame and the polling's own step; on X11 it is",
        "  `tools/perf/first_picture`, polling every millisecond (as above).",
        f"- *Resident memory*: VmRSS {SETTLE:.0f} s after the first picture; threads from the same",
        "  `/proc/PID/status`. The compositor's and the X server's own memory are not counted.",
        "",
        "```sh",
        "python3 tools/perf/wayland_figures.py --satranc build-perf/satranc \\",
        "  --first-picture build-perf/tests/bench/satranc-first-picture --out wayland.md",
        "```",
        "",
    ]
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
