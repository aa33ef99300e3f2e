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
  # A short run on every change; scripts/fuzz.sh alone runs a minute each.
  FUZZ_SECONDS="${FUZZ_SECONDS:-20}" bash scripts/fuzz.sh
fi

echo "== Build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan
# Each allocation's stack is unwound fully, not by frame pointers alone,
# which stop at the first system library built without them: so a leak can
# be traced to the library that made it. Eight frames reach the library
# constructors the suppressions name, at well under half the cost of thirty.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=8"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
# What is heard when, and how fast, is judged in the plain build above; under
# the sanitizers those tests only wait in real time (the player code they
# drive runs under the sanitizers in the other player tests), and repeating
# an open twenty times or a soak adds nothing that one open does not.
realtime='HeardJumpsTest|SoundServerTest|PauseFragmentsHeard|SoundChoicesHeardTest|PauseFragmentsRealPlayerTest'
repeats='PlayerSoakTest|OpensTwentyTimesInARow|JumpAccuracyTest'
ctest --preset asan --parallel 2 -E "$realtime|$repeats"
