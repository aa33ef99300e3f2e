#!/usr/bin/env python3
"""First screen of a transcript given on the command line: the time from
launching the program with a 20 MB transcript to its first line painted,
beside the same with a 1 KB transcript, in alternating runs of the same
session. The program writes the moments when MIRELDA_BENCH_MARKS is set.
Run it under an X server (bench/run-all.sh starts Xvfb); the argument is the
build folder. Prints one row per figure."""
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = int(os.environ.get("BENCH_RUNS", "15"))
LIMIT = 1.30
WORDS = ["the", "speaker", "said", "that", "caf\u00e9", "we", "will", "meet", "again", "on", "Monday",
         "na\u00efve", "and", "then", "record", "it", "tomorrow", "r\u00e9sum\u00e9"]


def made_transcript(size):
    """Dictation-like lines as the other benchmarks make them: fourteen
    words a line, CRLF, a paragraph break every fifth line."""
    parts, length, word, line = [], 0, 0, 0
    while length < size:
        text = " ".join(WORDS[(word * 7 + w) % len(WORDS)] for w in range(14)) + " \r\n"
        word += 14
        line += 1
        if line % 5 == 0:
            text += "\r\n"
        data = text.encode("utf-8")
        parts.append(data)
        length += len(data)
    data = b"".join(parts)[:size]
    # Never cut inside a character.
    return data.decode("utf-8", errors="ignore").encode("utf-8")


def launch_once(program, path, env, wanted):
    """Seconds from launch to each mark in `wanted`, in order."""
    start = time.perf_counter()
    proc = subprocess.Popen([program, path], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    seen = {}
    buffer = b""
    try:
        while len(seen) < len(wanted):
            if time.perf_counter() - start > 60:
                raise RuntimeError(f"no {wanted[len(seen)]} mark from {path}")
            ready, _, _ = select.select([proc.stderr], [], [], 0.5)
            if not ready:
                continue
            chunk = os.read(proc.stderr.fileno(), 65536)
            if not chunk:
                raise RuntimeError(f"the program ended before its {wanted[len(seen)]} mark")
            now = time.perf_counter() - start
            buffer += chunk
            while b"\n" in buffer:
                line, buffer = buffer.split(b"\n", 1)
                for mark in wanted:
                    if line.strip() == f"mirelda-mark {mark}".encode() and mark not in seen:
                        seen[mark] = now
    finally:
        os.kill(proc.pid, signal.SIGTERM)
        proc.wait()
        proc.stderr.close()
    return [seen[mark] for mark in wanted]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    program = f"{build}/app/mirelda"
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, MIRELDA_BENCH_MARKS="1",
                   XDG_CONFIG_HOME=os.path.join(folder, "config"), XDG_STATE_HOME=os.path.join(folder, "state"))
        small = os.path.join(folder, "small.txt")
        big = os.path.join(folder, "big.txt")
        with open(small, "wb") as f:
            f.write(made_transcript(1000))
        with open(big, "wb") as f:
            f.write(made_transcript(20_000_000))
        # Warm the file cache and the program's libraries.
        launch_once(program, small, env, ["text-painted"])
        launch_once(program, big, env, ["text-painted", "text-whole"])
        smalls, bigs, wholes = [], [], []
        for run in range(RUNS):
            order = [("small", small), ("big", big)] if run % 2 == 0 else [("big", big), ("small", small)]
            for name, path in order:
                if name == "small":
                    smalls.append(launch_once(program, path, env, ["text-painted"])[0])
                else:
                    painted, whole = launch_once(program, path, env, ["text-painted", "text-whole"])
                    bigs.append(painted)
                    wholes.append(whole)
    small_ms = statistics.median(smalls) * 1000
    big_ms = statistics.median(bigs) * 1000
    whole_ms = statistics.median(wholes) * 1000
    ratio = big_ms / small_ms
    print("\t".join(["@figure", "first screen: 20 MB transcript, launch to its first line painted",
                     f"{big_ms:.1f} ms", f"ratio <= {LIMIT:.2f}", f"{small_ms:.1f} ms (1 KB transcript)",
                     f"{ratio:.2f}", "pass" if ratio <= LIMIT else "FAIL"]))
    # Beside it, not a figure: when the last line went in behind.
    print(f"20 MB transcript all in after {whole_ms:.1f} ms (median of {RUNS}, alternating with the 1 KB one)")


if __name__ == "__main__":
    main()
