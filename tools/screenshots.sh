#!/usr/bin/env bash
# Pictures of every scene, drawn by the game itself:
#   tools/screenshots.sh GAME-BINARY FOLDER [SITE-DIR]
# at 540x960 and 1080x1920 by the desktop game without a display (into
# FOLDER/540x960 and FOLDER/1080x1920), and given the built site, on the
# 390x844 phone page in Chromium by touch (FOLDER/phone-390x844).
#   tools/screenshots.sh --quick GAME-BINARY FOLDER
# only the menu and a round of each mode at 540x960, in a few seconds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = "--quick" ]; then
    game=$2
    folder=$3
    mkdir -p "$folder"
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    # A two-minute round, as the roulette might have drawn it; the player's own store is not touched.
    sqlite3 "$scratch/store.db" \
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value); INSERT INTO kv VALUES ('Time', 0, 120);"
    names=(menu normal colors colors2 math)
    for scene in 0 1 2 3 4; do
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --store "$scratch/store.db" --seed 7 --scene "$scene" \
            --frames 40 --screenshot "$folder/${names[$scene]}.png" >/dev/null
    done
    echo "Pictures in $folder: ${names[*]/%/.png}"
    exit 0
fi

game=$1
folder=$2
site=${3:-}
for size in 540x960 1080x1920; do
    rm -rf "${folder:?}/$size"
    python3 "$here/scene_pictures.py" "$game" "$folder/$size" "$size"
done
if [ -n "$site" ]; then
    rm -rf "${folder:?}/phone-390x844"
    node "$here/../tests/web/scene_pictures.mjs" "$site" "$folder/phone-390x844"
fi
