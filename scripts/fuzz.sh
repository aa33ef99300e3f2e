#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for FUZZ_SECONDS (default 60)
# on a scratch copy of its seed corpus in fuzz/corpus/. Exits non-zero when
# one of them crashes, printing the path of the input that did it.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
TARGETS=(transcript_fuzzer spin_text_fuzzer timestamp_fuzzer pedal_report_fuzzer)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMIRELDA_FUZZ=ON -DMIRELDA_BUILD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG"
cmake --build build-fuzz --target "${TARGETS[@]}" -j2

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# Crash inputs outlive the scratch copy so that they can be replayed:
#   build-fuzz/fuzz/<target> <crash file>
crashes="$PWD/build-fuzz/crashes"

# The fuzzers run at the same time, sharing the cores; each result is shown
# in turn.
fuzz() {
  local target=$1
  "build-fuzz/fuzz/$target" "$scratch/$target" \
    -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/$target/" -print_final_stats=1 >"$scratch/$target.log" 2>&1
}

declare -A pids
for target in "${TARGETS[@]}"; do
  mkdir -p "$crashes/$target"
  cp -r "fuzz/corpus/$target" "$scratch/$target"
  QT_QPA_PLATFORM=offscreen fuzz "$target" &
  pids[$target]=$!
done

failed=0
for target in "${TARGETS[@]}"; do
  log="$scratch/$target.log"
  echo "== $target for ${FUZZ_SECONDS}s"
  if wait "${pids[$target]}"; then
    grep -E '^stat::number_of_executed_units|^Done' "$log" || true
  else
    failed=1
    tail -n 60 "$log"
    sed -n 's/.*Test unit written to \(.*\)$/crash input: \1/p' "$log"
  fi
done
exit "$failed"
