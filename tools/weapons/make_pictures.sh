#!/usr/bin/env bash
# Renders the shop's weapon pictures game/Resources/Picture/Weapon/<ID>.png from the weapon
# models, one per weapon of the catalogue, through the engine's offscreen renderer.
#   tools/weapons/make_pictures.sh [BUILD_DIR]   (default build-pictures; a plain build, no sanitizers)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-pictures}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNIPER_SANITIZE=OFF -DSNIPER_TESTS=OFF -DSNIPER_BENCH=OFF >/dev/null
cmake --build "$build" --target game
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -Wall -Wextra -I. -Igame tools/weapons/RenderWeaponPictures.cpp \
    "$build/libgame.a" -Wl,--start-group "$build"/libengine_*.a -Wl,--end-group \
    $(pkg-config --libs sdl2 SDL2_ttf openal sndfile epoxy bullet sqlite3 fontconfig) -lpthread \
    -o "$build/render-weapon-pictures"
"$build/render-weapon-pictures" game/Resources game/Resources/Picture/Weapon
