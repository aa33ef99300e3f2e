#!/usr/bin/env bash
# Installs what is missing, builds Mirelda and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default -DMIRELDA_BUILD_TESTS=OFF
cmake --build --preset default --target mirelda
exec ./build/app/mirelda
