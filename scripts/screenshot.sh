#!/usr/bin/env bash
# Takes a screenshot of the main window with the sample catalogue on a virtual display.
#   scripts/screenshot.sh [build-folder] [picture]
# Defaults: build/ (as scripts/run.sh builds it) and docs/screenshot-main.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
picture=${2:-docs/screenshot-main.png}

scripts/install-deps.sh build display
missing=()
for package in x11-apps imagemagick xdotool; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[[ -f "$build/CMakeCache.txt" ]] || cmake --preset dev >/dev/null
cmake --build "$build" --target tavrino --parallel "$(nproc)"

# A program folder of its own with the sample data: the user's catalogue is never shown.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp -r dist/. "$folder/"
cp "$build/program/tavrino" "$folder/"

mkdir -p "$(dirname "$picture")"
# ImageMagick 6 installs its converter as /usr/bin/convert.
convert=/usr/bin/convert
[[ -x "$convert" ]] || convert=convert
export folder picture convert
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$folder/tavrino" -geometry 1280x800+0+0 &
    program=$!
    sleep 4
    # Select the second title (a lent one in the sample) so the detail panel shows it.
    xdotool mousemove 250 62 click 1
    sleep 1
    xwd -root -silent | "$convert" xwd:- "$picture"
    kill "$program"
'
echo "Wrote $picture"
