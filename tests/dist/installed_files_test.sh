#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop reads:
# installed_files_test.sh BUILD-DIR APP-ID
set -euo pipefail
build=$1
id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch" >/dev/null
share=$scratch/share
for file in games/quartet share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png \
    share/man/man6/quartet.6.gz share/doc/quartet/copyright share/doc/quartet/changelog.gz; do
    [ -s "$scratch/$file" ] || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
# The icon the desktop entry names is the one installed, at the size its folder says.
grep -qx "Icon=$id" "$share/applications/$id.desktop"
# It starts the installed program, wherever the prefix is.
grep -qx "Exec=$scratch/games/quartet" "$share/applications/$id.desktop"
file "$share/icons/hicolor/256x256/apps/$id.png" | grep -q "PNG image data, 256 x 256"
# The manual page reads without a complaint from the formatter.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/man6/quartet.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "manual page: $warnings"; exit 1; }
# It describes every option the program knows.
page=$(MANWIDTH=200 man -l "$share/man/man6/quartet.6.gz" 2>/dev/null)
for option in $("$scratch/games/quartet" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || { echo "the manual page does not describe $option"; exit 1; }
done
echo "installed files are valid"
