#!/usr/bin/env bash
# Installs what is missing, builds Tavrino and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build display
cmake --preset dev >/dev/null
cmake --build --preset dev --parallel "$(nproc)"

program=build/program/tavrino
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<MSG
There is no display to show Tavrino on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Start it on a desktop session, or on a virtual display with:
    xvfb-run -a -s "-screen 0 1600x1000x24" $program
MSG
    exit 1
fi
exec "$program"
