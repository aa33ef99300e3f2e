#!/usr/bin/env bash
# Installs what is missing, builds Mirelda and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
cmake --preset ci -DMIRELDA_BUILD_TESTS=ON
cmake --build --preset ci
ctest --preset ci --parallel 2
