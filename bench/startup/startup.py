#!/usr/bin/env python3
"""Start-up benchmark: launch to first shown window, and quit, for Mirelda and
for a bare Qt window of the same size, in the same run. Run it under an X
server (bench/run-all.sh starts Xvfb). Prints one row per figure, and, not
judged, the time to the shown window against the bare window loading every
library Mirelda loads: what Mirelda's own start-up adds."""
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
    # xdotool's own --sync polls only twice a second; ask every few ms instead.
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        if time.perf_counter() - start > 30:
            raise RuntimeError(f"{title} did not show a window")
        time.sleep(0.005)
    shown = time.perf_counter() - start
    os.kill(proc.pid, signal.SIGTERM)
    _, _, usage = os.wait4(proc.pid, 0)
    total = time.perf_counter() - start
    return shown, total, usage.ru_maxrss / 1024.0  # MiB


def summary(rows):
    return (statistics.median(r[0] for r in rows) * 1000,
            statistics.median(r[1] for r in rows) * 1000,
            max(r[2] for r in rows))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    programs = [([f"{build}/app/mirelda"], "Mirelda"), ([f"{build}/bench/startup/bench_bare_window"], "Bare window"),
                ([f"{build}/bench/startup/bench_bare_window_linked"], "Bare window, linked")]
    for command, title in programs:
        launch_once(command, title)  # warm the file cache
    # Alternating, so that a slow stretch of a shared machine falls on both.
    rows = {title: [] for _, title in programs}
    for run in range(RUNS):
        for command, title in (programs if run % 2 == 0 else programs[::-1]):
            rows[title].append(launch_once(command, title))
    mirelda = summary(rows["Mirelda"])
    bare = summary(rows["Bare window"])
    linked = summary(rows["Bare window, linked"])
    rows = [("start-up: launch to shown window", mirelda[0], bare[0], "ms", 1.1),
            ("start-up: launch, shown and quit", mirelda[1], bare[1], "ms", 1.1),
            ("start-up: peak memory", mirelda[2], bare[2], "MiB", 1.15)]
    for name, value, anchor, unit, limit in rows:
        ratio = value / anchor
        print("\t".join(["@figure", name, f"{value:.1f} {unit}", f"ratio <= {limit:.2f}",
                         f"{anchor:.1f} {unit} (bare Qt window)", f"{ratio:.2f}",
                         "pass" if ratio <= limit else "FAIL"]))
    print("\t".join(["@figure", "start-up: launch to shown window, its own share", f"{mirelda[0]:.1f} ms", "-",
                     f"{linked[0]:.1f} ms (bare Qt window loading the same libraries)",
                     f"{mirelda[0] / linked[0]:.2f}", "-"]))


if __name__ == "__main__":
    main()
