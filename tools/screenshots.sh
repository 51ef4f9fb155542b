#!/usr/bin/env bash
# Pictures of the menu and of each game scene, drawn by the game itself
# without a display: tools/screenshots.sh GAME-BINARY FOLDER
set -euo pipefail
game=$1
folder=$2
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
