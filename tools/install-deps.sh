#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing.
# `install-deps.sh web` adds what the browser build and its tests need.
set -euo pipefail

packages=(
    g++ cmake ninja-build make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-ttf-dev libsqlite3-dev zlib1g-dev
    # the tests read screenshots back with it (the game writes its own PNG files)
    libsdl2-image-dev
    libfontconfig-dev fonts-dejavu-core
    # the automation driver's messages
    nlohmann-json3-dev
    # the fuzz targets (libFuzzer)
    clang libclang-rt-14-dev
    # the screenshots script seeds a scratch store with it
    sqlite3
    # the window tests under a virtual display; the automation client and its test
    xvfb xdotool x11-apps python3
    # packaging and checking what is installed
    dpkg-dev file desktop-file-utils appstream lintian man-db
)
if [ "${1:-}" = web ]; then
    # GoogleTest is compiled from its sources in /usr/src for the web.
    packages+=(emscripten chromium googletest python3)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
# npm comes with some node builds and as a package of its own with Debian's.
if [ "${1:-}" = web ] && ! command -v npm >/dev/null; then
    missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
