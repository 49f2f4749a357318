#!/usr/bin/env bash
# Installs what is missing, builds Tavrino and starts it on the per-user data folder (the one
# the installed package uses), so that removing build/ never takes a catalogue with it.
# Arguments go to the program, e.g. scripts/run.sh --data ~/shop
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build display
cmake --preset dev >/dev/null
cmake --build --preset dev --parallel "$(nproc)"

program=build/program/tavrino
data="${XDG_DATA_HOME:-$HOME/.local/share}/Tavrino"
arguments=(--data "$data" "$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<MSG
There is no display to show Tavrino on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Start it on a desktop session, or on a virtual display with:
    xvfb-run -a -s "-screen 0 1600x1000x24" $program ${arguments[*]}
MSG
    exit 1
fi
exec "$program" "${arguments[@]}"
