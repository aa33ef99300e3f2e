#!/usr/bin/env bash
# Builds the Debian package mirelda_<version>_<arch>.deb.
#   bash scripts/package.sh             a Release build in build-package/, the package beside it
#   bash scripts/package.sh BUILD_DIR   the package of an already configured build tree
# Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -ge 1 ]]; then
  build_dir=$1
else
  bash scripts/install-deps.sh
  build_dir=build-package
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRELDA_BUILD_TESTS=OFF
fi
cmake --build "$build_dir" --parallel 2
# dpkg-shlibdeps computes the dependencies on shared libraries.
(cd "$build_dir" && cpack -G DEB -B "$PWD/packages" >&2)
ls "$build_dir"/packages/mirelda_*.deb
