#!/usr/bin/env python3
"""How fast the windowed game starts: launch to the loading screen, and launch to the first
frame the player can play, measured on a virtual X display (Xvfb).

    ./reel startup-time [RUNS]      (or: tools/startup_time.py --runs 5 --build build/release)

Each run launches the release binary in a window with a fresh save folder. The game writes
"Startup: <what> shown ... (monotonic clock T s)" to its log when the frame reaches the
window; the script subtracts its own monotonic clock reading taken just before the launch.
One warm-up run fills the file cache first and is not counted. The budgets are 0.1 s to
the loading screen and 1 s to the first playable frame.
"""

import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BUDGETS = {"loading screen": 0.1, "first playable frame": 1.0}
LINE = re.compile(r"Startup: (loading screen|first playable frame) shown .*\(monotonic clock ([0-9.]+) s\)")


def start_xvfb(width, height):
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        sys.exit("startup_time: Xvfb is not installed (./reel startup-time installs it)")
    read_end, write_end = os.pipe()
    process = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                                "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        process.kill()
        sys.exit("startup_time: Xvfb did not start")
    return process, ":" + number


def one_run(binary, assets, display, timeout):
    save = tempfile.mkdtemp(prefix="reel-startup-")
    log = os.path.join(save, "log.txt")
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    launched = time.monotonic()
    game = subprocess.Popen([binary, "--save-dir", save, "--assets", assets], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = {}
    try:
        while len(shown) < len(BUDGETS) and time.monotonic() - launched < timeout and game.poll() is None:
            if os.path.exists(log):
                with open(log, errors="replace") as f:
                    for match in LINE.finditer(f.read()):
                        shown[match.group(1)] = float(match.group(2)) - launched
            time.sleep(0.005)
    finally:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
        shutil.rmtree(save, ignore_errors=True)
    return shown


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--build", default=os.path.join(root, "build", "release"))
    parser.add_argument("--assets", default=os.path.join(root, "assets"))
    parser.add_argument("--timeout", type=float, default=30.0, help="seconds to wait for one start")
    args = parser.parse_args()
    binary = os.path.join(args.build, "reelharbor")
    if not os.access(binary, os.X_OK):
        sys.exit(f"startup_time: no game binary at {binary} (./reel build makes it)")

    xvfb, display = start_xvfb(1920, 1200)
    try:
        one_run(binary, args.assets, display, args.timeout)  # warm-up: libraries and assets into the cache
        runs = []
        for i in range(args.runs):
            shown = one_run(binary, args.assets, display, args.timeout)
            runs.append(shown)
            cells = "  ".join(f"{what}: {shown[what]:.3f} s" if what in shown else f"{what}: never"
                              for what in BUDGETS)
            print(f"run {i + 1}: {cells}", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()

    print(f"\n{'from launch to the':<32}{'median':>9}{'worst':>9}{'budget':>9}")
    over = False
    for what, budget in BUDGETS.items():
        times = [run[what] for run in runs if what in run]
        if len(times) < len(runs):
            print(f"{what:<32}{'never shown in ' + str(len(runs) - len(times)) + ' runs':>27}")
            over = True
            continue
        median, worst = statistics.median(times), max(times)
        verdict = "ok" if worst <= budget else "OVER"
        over = over or worst > budget
        print(f"{what:<32}{median:>8.3f}s{worst:>8.3f}s{budget:>8.3f}s  {verdict}")
    print(f"\nload average: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores (a busy machine starts slower)")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
