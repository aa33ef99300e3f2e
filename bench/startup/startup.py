#!/usr/bin/env python3
"""Start-up benchmark: launch to first shown window, and quit, for Mirelda and
for a bare Qt window of the same size, in the same run. Run it under an X
server (bench/run-all.sh starts Xvfb). Prints one row per figure."""
import os
import signal
import statistics
import subprocess
import sys
import time

RUNS = int(os.environ.get("BENCH_RUNS", "15"))


def launch_once(command, title):
    start = time.perf_counter()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$"],
                   check=True, stdout=subprocess.DEVNULL, timeout=30)
    shown = time.perf_counter() - start
    os.kill(proc.pid, signal.SIGTERM)
    _, _, usage = os.wait4(proc.pid, 0)
    total = time.perf_counter() - start
    return shown, total, usage.ru_maxrss / 1024.0  # MiB


def measure(command, title):
    launch_once(command, title)  # warm the file cache
    rows = [launch_once(command, title) for _ in range(RUNS)]
    return (statistics.median(r[0] for r in rows) * 1000,
            statistics.median(r[1] for r in rows) * 1000,
            max(r[2] for r in rows))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    mirelda = measure([f"{build}/app/mirelda"], "Mirelda")
    bare = measure([f"{build}/bench/startup/bench_bare_window"], "Bare window")
    print(f"startup.shown_ms\t{mirelda[0]:.1f}\tanchor {bare[0]:.1f}\tratio {mirelda[0] / bare[0]:.2f}\ttarget <= 1.20")
    print(f"startup.quit_ms\t{mirelda[1]:.1f}\tanchor {bare[1]:.1f}\tratio {mirelda[1] / bare[1]:.2f}\ttarget <= 1.20")
    print(f"startup.peak_rss_mib\t{mirelda[2]:.1f}\tanchor {bare[2]:.1f}\tratio {mirelda[2] / bare[2]:.2f}\ttarget <= 1.30")


if __name__ == "__main__":
    main()
