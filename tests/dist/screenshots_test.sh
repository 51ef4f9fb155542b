#!/usr/bin/env bash
# What `make play` does without a display and `make screenshots` does for the
# README: a picture of the menu and of each game scene, with no display at all.
# screenshots_test.sh SOURCE-DIR GAME-BINARY
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$1/tools/screenshots.sh" "$2" "$scratch/pictures"
for name in menu normal colors colors2 math; do
    file "$scratch/pictures/$name.png" | grep -q "PNG image data, 540 x 960" || { echo "no picture of $name"; exit 1; }
done
[ "$(ls "$scratch/pictures" | wc -l)" -eq 5 ] || { echo "more than the pictures: $(ls "$scratch/pictures")"; exit 1; }
# Each scene is a picture of its own.
[ "$(md5sum "$scratch"/pictures/*.png | cut -d' ' -f1 | sort -u | wc -l)" -eq 5 ]
echo "five pictures"
