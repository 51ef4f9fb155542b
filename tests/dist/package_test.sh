#!/usr/bin/env bash
# Builds the Debian package, has lintian look at it, unpacks it into a
# scratch folder and runs the game from there:
# package_test.sh BUILD-DIR [HARDENED: yes (default) or no]
set -euo pipefail
build=$(cd "$1" && pwd)
hardened=${2:-yes}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/quartet_*.deb)
dpkg-deb -f "$deb" Section | grep -qx games
dpkg-deb -f "$deb" Depends | grep -q libsdl2-2.0-0   # computed from the linked libraries
# lintian fails on errors; its warnings and notes are printed for the record.
lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" >/dev/null 2>&1
dpkg-deb -x "$deb" "$scratch/root"
game=$scratch/root/usr/games/quartet
# Built with Debian's hardening: lintian has no note on it (its notes are
# asked for too), and the program binds every symbol at load time and keeps
# its relocations read-only.
if [ "$hardened" = yes ]; then
    hardening=$(lintian --display-info "$deb" 2>/dev/null | grep -- "hardening-" || true)
    [ -z "$hardening" ] || { echo "lintian on hardening: $hardening"; exit 1; }
    readelf -d "$game" | grep -Eq "\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW" || { echo "the program is not linked with -z now"; exit 1; }
    readelf -lW "$game" | grep -q GNU_RELRO || { echo "the program is not linked with -z relro"; exit 1; }
fi
grep -qx "Exec=/usr/games/quartet" "$scratch"/root/usr/share/applications/*.desktop
"$game" --version | grep -q "^Quartet "
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$game" --frames 5 --store "$scratch/store.db" --screenshot "$scratch/shot.png" >/dev/null
file "$scratch/shot.png" | grep -q "PNG image data, 540 x 960"
echo "package $(basename "$deb") is clean and runs"
