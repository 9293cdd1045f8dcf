#!/usr/bin/env bash
# Takes the screenshots in docs/ by playing the game offscreen through automation scripts.
#   tools/screenshots/take.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: take.sh BUILD_DIR [OUT_DIR]}"
out="$(realpath -m "${2:-$here/../../docs}")"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo '{"Information": 5, "Radar": 5}' > "$work/hints.json"
for script in screens shop-and-fail level1 aiming rifles; do
    sed "s|OUT|$out|g" "$here/$script.txt" > "$work/$script.txt"
    extra=()
    [ "$script" = level1 ] && extra=(--prefs "$work/hints.json")
    SDL_VIDEODRIVER=offscreen "$build/sniper" --data-dir "$work/data-$script" --seed 1 \
        --clock 2026-12-24T10:00:00+01:00 "${extra[@]}" --script "$work/$script.txt"
done
# The in-level moments (a target in the scope, a chain rating, the final shot, the victory panel)
# come from the player bot: a sweep of screenshots during level 1, picked by eye.
if [ "${SWEEP:-0}" = 1 ]; then
    { echo "wait 3.4"; echo "autoplay on"; echo "wait 18.9";
      for i in $(seq -w 0 139); do echo "wait 0.1"; echo "screenshot $out/sweep-$i.png"; done; } > "$work/sweep.txt"
    SDL_VIDEODRIVER=offscreen "$build/sniper" --data-dir "$work/data-sweep" --seed 7 --script "$work/sweep.txt"
fi
