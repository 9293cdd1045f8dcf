#!/usr/bin/env bash
# Measures the contrast of the HUD's texts over every level's scene: each level is entered,
# screenshotted a few seconds in, and each text's box is checked by sniper_contrast.
#   tools/contrast/measure.sh BUILD_DIR [WxH]
# Boxes are the texts' rectangles on the 1080 x 1920 canvas (left, top, width, height), mapped
# into the window the way the canvas is fitted (centred, in proportion).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: measure.sh BUILD_DIR [WxH]}"
shape="${2:-540x960}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
W="${shape%x*}"; H="${shape#*x}"
boxes=(  # name left top width height, text colour
    "level-label 44 170 260 80 FFC83D"
    "countdown 475 158 200 100 FFFFFF"
    "radar-caption 105 1363 200 50 FFFFFF"
    "intel-caption 105 1573 200 50 FFFFFF"
    "scope-caption 605 1596 300 60 FFFFFF"
    "look-guide 260 690 560 100 FFFFFF"
    "scope-guide 535 1110 400 130 FFC83D"
)
pixels() {  # canvas box -> window pixels
    awk -v W="$W" -v H="$H" -v x="$1" -v y="$2" -v w="$3" -v h="$4" 'BEGIN {
        s = W / 1080; if (H / 1920 < s) s = H / 1920
        ox = (W - 1080 * s) / 2; oy = (H - 1920 * s) / 2
        printf "%d %d %d %d", ox + x * s, oy + y * s, w * s, h * s }'
}
for level in 1 2 3 4 5 6 7 8 9 10; do
    echo "{\"SavePro\": $level}" > "$work/save.json"
    sed "s|OUT|$work/level$level.png|" "$here/levels.txt" > "$work/script.txt"
    SDL_VIDEODRIVER=offscreen "$build/sniper" --window "$shape" --data-dir "$work/data$level" --seed 3 \
        --clock 2026-12-24T10:00:00+01:00 --prefs "$work/save.json" --script "$work/script.txt" > "$work/log$level.txt"
    for box in "${boxes[@]}"; do
        read -r name x y w h color <<< "$box"
        printf "level %2d %-14s " "$level" "$name"
        "$build/sniper_contrast" "$work/level$level.png" $(pixels "$x" "$y" "$w" "$h") "$color" | sed 's/^box [0-9 ]*: //'
    done
done
