#!/usr/bin/env bash
# Installs the Debian packages Tavrino needs that this machine does not have yet.
#   install-deps.sh [build] [test] [tidy] [display] [package] [accessibility] [bench] [fuzz]
set -euo pipefail

declare -A groups=(
    [build]="build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libicu-dev libgl-dev qt6-translations-l10n libcups2-dev"
    [test]="fonts-dejavu-core clang-format poppler-utils python3"
    [tidy]="clang-tidy"
    [package]="dpkg-dev file desktop-file-utils appstream librsvg2-bin lintian"
    [display]="xvfb xauth fonts-dejavu-core"
    [accessibility]="at-spi2-core python3-pyatspi dbus dbus-bin xdotool"
    [bench]="libbenchmark-dev python3"
    [fuzz]="clang libclang-rt-14-dev"
)

wanted=()
for group in "${@:-build}"; do
    [[ -n "${groups[$group]:-}" ]] || { echo "unknown package group: $group" >&2; exit 2; }
    read -r -a packages <<<"${groups[$group]}"
    wanted+=("${packages[@]}")
done

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
