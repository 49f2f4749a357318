#!/usr/bin/env bash
# Times real starts of the program, each a process of its own, until its window is shown
# and idle (TAVRINO_QUIT_WHEN_IDLE), on catalogues of 0, 1000, 10000 and 32767 titles,
# beside its floor: an empty Qt main window with a menu bar and a status bar that quits
# the same way. Offscreen, and on a virtual display when xvfb-run is there.
#   scripts/bench-start.sh [build folder, build-bench unless told]
# BENCH_START_ROUNDS sets the runs of each (9 unless told); medians are reported.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-bench}
[[ -d "$build" ]] || cmake --preset bench >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tavrino start_floor make_catalogue

mkdir -p "$build/results"
python3 scripts/bench_start.py "$build" offscreen | tee "$build/results/start-offscreen.txt"
if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" python3 scripts/bench_start.py "$build" xcb |
        tee "$build/results/start-xvfb.txt"
else
    echo "(xvfb-run is missing: no start on a virtual display)"
fi
