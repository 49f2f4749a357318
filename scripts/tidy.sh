#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the root) over the program's own sources, in parallel,
# from a compile database of its own made with the "test" preset's settings; no build is
# needed, since no source under src/ includes generated code. Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build tidy

build=build-tidy
cmake --preset test -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Only src/: tests and benchmarks follow the test framework's idioms, not the program's.
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$PWD/src/.*\.cpp$"
