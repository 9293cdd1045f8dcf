#!/usr/bin/env bash
# Takes docs/places/: each place from its own vantage, with the naked eye the way its first level
# starts looking, and through the scope onto one of that level's targets.
#   tools/screenshots/places.sh BUILD_DIR [OUT_DIR]    (level_tool built by tools/levels/build.sh)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: places.sh BUILD_DIR [OUT_DIR]}"
out="$(realpath -m "${2:-$here/../../docs/places}")"
mkdir -p "$out"
# place, the first level set there, the target the scope looks at, the scope's field of view
while read -r place level target fov; do
    SDL_VIDEODRIVER=offscreen "$build/level_tool" view "$level" start 60 "$out/$place-naked-eye.png"
    SDL_VIDEODRIVER=offscreen "$build/level_tool" aim "$level" "$target" "$fov" "$out/$place-scope.png"
done <<'PLACES'
city 关卡1 1 12
harbour 关卡2 2 12
downtown 关卡3 2 10
park 关卡4 1 10
desert 关卡5 0 10
PLACES
