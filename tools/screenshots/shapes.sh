#!/usr/bin/env bash
# Takes docs/shapes/: the main menu, the shop, a level and the victory panel at five window
# shapes, in Chinese and in English, offscreen through an automation script.
#   tools/screenshots/shapes.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: shapes.sh BUILD_DIR [OUT_DIR]}"
out="$(realpath -m "${2:-$here/../../docs/shapes}")"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for shape in 540x960 540x700 1920x1080 1080x2400 768x1024; do
    for language in ${LANGUAGES:-zh en}; do
        name="$shape-$language"
        echo "{\"Language\": \"$language\", \"Information\": 5, \"Radar\": 5}" > "$work/$name.json"
        sed "s|OUT|$out|g; s|NAME|$name|g" "$here/shapes.txt" > "$work/$name.txt"
        SDL_VIDEODRIVER=offscreen "$build/sniper" --window "$shape" --data-dir "$work/data-$name" --seed 7 \
            --clock 2026-12-24T10:00:00+01:00 --prefs "$work/$name.json" --script "$work/$name.txt" > "$work/$name.log" \
            || { echo "shapes: $name failed"; tail -5 "$work/$name.log"; exit 1; }
        echo "shapes: $name"
    done
done
