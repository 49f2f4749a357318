#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release and runs each of them on a
# generated catalogue of 32767 titles. Arguments go to every benchmark program, e.g.
#   scripts/bench.sh --benchmark_filter=Save
# Each figure prints beside its floor and its target; the output is also kept in
# build-bench/results/<benchmark>.txt to compare runs. Last, scripts/bench-start.sh times
# the real program's start (build-bench/results/start-*.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build bench display
cmake --preset bench >/dev/null

targets=()
for source in bench/bench_*.cpp; do
    [[ -e "$source" ]] && targets+=("$(basename "$source" .cpp)")
done
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "no benchmarks in bench/" >&2
    exit 1
fi
cmake --build build-bench --parallel "$(nproc)" --target "${targets[@]}" tavrino start_floor \
    make_catalogue

# Timings on a busy machine drift; the ratios to the floors drift much less.
read -r load _ </proc/loadavg
echo "== load average $load on $(nproc) cores"

mkdir -p build-bench/results
for target in "${targets[@]}"; do
    echo "== $target"
    QT_QPA_PLATFORM=offscreen "build-bench/bench/$target" "$@" 2>&1 |
        tee "build-bench/results/$target.txt"
done

# The real program's start, as a process of its own, beside an empty main window's.
scripts/bench-start.sh build-bench
