#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop reads:
# installed_files_test.sh BUILD-DIR APP-ID SOURCE-DIR
set -euo pipefail
build=$1
id=$2
source=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch" >/dev/null
share=$scratch/share
icon_sizes="48 64 128 256"
for file in games/quartet share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg $(for s in $icon_sizes; do echo "share/icons/hicolor/${s}x${s}/apps/$id.png"; done) \
    share/man/man6/quartet.6.gz share/doc/quartet/copyright share/doc/quartet/changelog.gz; do
    [ -s "$scratch/$file" ] || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
# The icon the desktop entry names is the one installed, at the size its folder says.
grep -qx "Icon=$id" "$share/applications/$id.desktop"
# It starts the installed program, wherever the prefix is.
grep -qx "Exec=$scratch/games/quartet" "$share/applications/$id.desktop"
for s in $icon_sizes; do
    file "$share/icons/hicolor/${s}x${s}/apps/$id.png" | grep -q "PNG image data, $s x $s" ||
        { echo "the ${s}x${s} icon is not $s pixels square"; exit 1; }
done
# Docks pair the window with its launcher: SDL names the window's class
# after the program, and the entry says so.
grep -qx "StartupWMClass=quartet" "$share/applications/$id.desktop" ||
    { echo "the desktop entry does not name the window's class (quartet)"; exit 1; }
# The licence: MIT in the metainfo, and a machine-readable copyright file
# whose licence text is the one in LICENSE, word for word.
grep -q "<project_license>MIT</project_license>" "$share/metainfo/$id.metainfo.xml"
grep -q '<content_attribute id="money-advertising">' "$share/metainfo/$id.metainfo.xml" ||
    { echo "the content rating does not declare the advertising cards"; exit 1; }
copyright=$share/doc/quartet/copyright
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright"
grep -qx "Files: \*" "$copyright"
grep -qx "License: Expat" "$copyright"
sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed -e 's/^ //' -e 's/^\.$//' >"$scratch/licence-text"
sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" >"$scratch/licence-expected"
diff -u "$scratch/licence-expected" "$scratch/licence-text" || { echo "the copyright file's licence text is not LICENSE's"; exit 1; }
# The manual page reads without a complaint from the formatter.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/man6/quartet.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "manual page: $warnings"; exit 1; }
# It describes every option the program knows.
page=$(MANWIDTH=200 man -l "$share/man/man6/quartet.6.gz" 2>/dev/null)
for option in $("$scratch/games/quartet" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || { echo "the manual page does not describe $option"; exit 1; }
done
echo "installed files are valid"
