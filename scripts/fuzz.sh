#!/usr/bin/env bash
# Installs what is missing, builds the libFuzzer targets with clang and runs every one of
# them for a bounded time, seeded from tests/fixtures. Exits non-zero when one crashes.
#   scripts/fuzz.sh [seconds per target]      (default 60)
# Findings and the grown corpus go to fuzz-out/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: $0 [seconds per target]" >&2; exit 2; }

scripts/install-deps.sh build fuzz
cmake --preset fuzz >/dev/null

targets=()
for source in fuzz/fuzz_*.cpp; do
    [[ -e "$source" ]] && targets+=("$(basename "$source" .cpp)")
done
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "no fuzz targets in fuzz/" >&2
    exit 1
fi
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]}"

# A small quarantine lets the allocator reuse memory instead of faulting in fresh pages for
# every input, which made the record targets several times slower.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}"

failed=()
for target in "${targets[@]}"; do
    out="fuzz-out/$target"
    mkdir -p "$out/corpus"
    echo "== $target: ${seconds} s"
    # A target whose input is markup has the tags that matter to it in a dictionary.
    dictionary=()
    [[ -f "fuzz/$target.dict" ]] && dictionary=("-dict=fuzz/$target.dict")
    # Inputs longer than a few pieces of the reader reach no new code and only slow each run.
    if ! "build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/" "${dictionary[@]}" \
        "$out/corpus" tests/fixtures; then
        failed+=("$target")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzzing found crashes in: ${failed[*]} (inputs in fuzz-out/<target>/)" >&2
    exit 1
fi
echo "no crashes in: ${targets[*]}"
