#!/usr/bin/env bash
# Installs what is missing, builds Tavrino with its tests and runs them all through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTAVRINO_WERROR=ON >/dev/null
cmake --build build-test --parallel "$(nproc)"
ctest --test-dir build-test --output-on-failure --parallel "$(nproc)"
