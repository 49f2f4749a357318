#!/usr/bin/env bash
# Starts Tavrino with the sample catalogue on a virtual display with an accessibility bus
# and lists, through AT-SPI, every push button, text field and menu item of its main window
# with its name and whether it takes the focus. Fails when one that takes the focus has no
# name, or shares its name with another control of its window, and when Tab, pressed on the
# virtual display, does not reach every such control of the main window in a cycle.
#   scripts/check-accessibility.sh [build-folder]
# Default: build/ (the "dev" preset, built here when needed).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

scripts/install-deps.sh build display accessibility

[[ -f "$build/CMakeCache.txt" ]] || cmake --preset dev >/dev/null
cmake --build "$build" --target tavrino --parallel "$(nproc)"

# A program folder of its own with the sample data: the user's catalogue is never shown.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp -r dist/. "$folder/"
cp "$build/program/tavrino" "$folder/"

export folder lister="$PWD/scripts/list-accessible.py"
# Qt joins the accessibility bus only when asked, or when a screen reader says it runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- bash -c '
    # The accessibility bus and its registry, as a desktop session starts them.
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    sleep 1
    "$folder/tavrino" &
    program=$!
    status=0
    /usr/bin/python3 "$lister" --app tavrino --wait 30 --tab-walk || status=$?
    kill "$program" "$launcher" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    exit $status
'
