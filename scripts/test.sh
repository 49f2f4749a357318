#!/usr/bin/env bash
# Installs what is missing, checks the formatting, runs the static checks over the program's
# own sources (scripts/tidy.sh, .clang-tidy), builds the Debian package (whose desktop
# entry and AppStream data must pass their validators), then builds Tavrino with its tests
# twice and runs them all through CTest: once plain (preset "test") and once under
# AddressSanitizer and UndefinedBehaviorSanitizer (preset "sanitize"), where any sanitizer
# report fails. Last, the libFuzzer targets are built with clang and each runs for 20 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build test tidy package fuzz

echo "== formatting"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== static checks"
scripts/tidy.sh

echo "== package"
scripts/package.sh

for preset in test sanitize; do
    echo "== $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --parallel "$(nproc)"
    ctest --preset "$preset" --parallel "$(nproc)"
done

echo "== fuzz"
scripts/fuzz.sh 20
