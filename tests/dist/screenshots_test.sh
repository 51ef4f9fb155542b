#!/usr/bin/env bash
# What `make play` does without a display (the quick pictures) and what
# `make screenshots` does for the README at one size (every scene, reached
# through the automation driver as a player gets there), with no display.
# screenshots_test.sh SOURCE-DIR GAME-BINARY
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)

# Each picture named is there at the size asked, nothing else is, and no two are alike.
check_set() {
    local folder=$1 size=$2
    shift 2
    for name in "$@"; do
        file "$folder/$name.png" | grep -q "PNG image data, ${size/x/ x }" || { echo "no picture of $name at $size"; exit 1; }
    done
    [ "$(ls "$folder" | wc -l)" -eq $# ] || { echo "more than the pictures: $(ls "$folder")"; exit 1; }
    [ "$(md5sum "$folder"/*.png | cut -d' ' -f1 | sort -u | wc -l)" -eq $# ] || { echo "two pictures alike in $folder"; exit 1; }
}

"${nodisplay[@]}" "$1/tools/screenshots.sh" --quick "$2" "$scratch/quick"
check_set "$scratch/quick" 540x960 menu normal colors colors2 math

"${nodisplay[@]}" python3 "$1/tools/scene_pictures.py" "$2" "$scratch/every" 540x960
check_set "$scratch/every" 540x960 menu menu-colors-locked menu-colors2 menu-math settings how-to-play statistics \
    rewarded lost roulette hint paused won daily menu-daily-done round-normal round-colors round-colors2 round-math
echo "the quick pictures and every scene's"
