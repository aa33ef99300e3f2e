#!/usr/bin/env bash
# Installs what is missing, builds Mirelda and runs every test: the suite with
# warnings as errors, the Debian package installed and removed again, bounded
# fuzzing, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests

echo "== Build and test"
cmake --preset ci -DMIRELDA_BUILD_TESTS=ON
cmake --build --preset ci
ctest --preset ci --parallel 2

echo "== Debian package: build, lintian, install, run, remove"
bash scripts/check-package.sh build

if [[ -f scripts/fuzz.sh ]]; then
  echo "== Fuzz"
  FUZZ_SECONDS="${FUZZ_SECONDS:-45}" bash scripts/fuzz.sh
fi

echo "== Build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan
# Full stacks at every allocation, so a leak can be traced to the library that made it.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
ctest --preset asan --parallel 2
