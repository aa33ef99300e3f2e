#!/usr/bin/env bash
# Runs every benchmark in bench/ on a Release build and prints one table:
# each figure, its target, its anchor measured in the same run where there
# is one, and the ratio to it. Each benchmark's own output is kept in
# build-bench/bench-logs/. Takes about half an hour on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRELDA_BUILD_TESTS=ON >/dev/null
cmake --build build-bench --target mirelda bench_bare_window bench_player bench_transcript bench_recovery \
  bench_sound_start bench_pauses bench_pedals bench_spelling bench_export bench_waveform bench_video

logs=build-bench/bench-logs
rm -rf "$logs"
mkdir -p "$logs"

run() {
  local name=$1
  shift
  echo "running $name ..." >&2
  if ! "$@" >"$logs/$name.txt" 2>"$logs/$name.err"; then
    echo "$name failed; see $logs/$name.err" >&2
    printf '@figure\t%s\tfailed\t-\t-\t-\tFAIL\n' "$name" >>"$logs/$name.txt"
  fi
}

export QT_QPA_PLATFORM=offscreen
run transcript build-bench/bench/transcript/bench_transcript
run recovery build-bench/bench/recovery/bench_recovery
run player build-bench/bench/player/bench_player
run soundstart build-bench/bench/soundstart/bench_sound_start
run pauses build-bench/bench/pauses/bench_pauses
run pedals umockdev-wrapper build-bench/bench/pedals/bench_pedals
run spelling build-bench/bench/spelling/bench_spelling
run export build-bench/bench/export/bench_export
run waveform build-bench/bench/waveform/bench_waveform
run video build-bench/bench/video/bench_video
# Start-up needs a real X server for the windows to be shown and found.
QT_QPA_PLATFORM=xcb run startup xvfb-run -a -s '-screen 0 1280x1024x24' python3 bench/startup/startup.py build-bench
QT_QPA_PLATFORM=xcb run first-screen xvfb-run -a -s '-screen 0 1280x1024x24' python3 bench/startup/first_screen.py build-bench

echo
cat "$logs"/*.txt | awk -F'\t' '
  BEGIN { printf "%-58s %-16s %-22s %-32s %-7s %s\n", "figure", "value", "target", "anchor", "ratio", "result" }
  $1 == "@figure" { printf "%-58s %-16s %-22s %-32s %-7s %s\n", $2, $3, $4, $5, $6, $7 }'
