#!/usr/bin/env bash
# Builds a one-file tool against the game and engine libraries of a plain Release build (no
# sanitizers), for the scripts that make shipped files from the game's own code.
#   tools/build-game-tool.sh BUILD_DIR SOURCE.cpp OUTPUT
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 source=$2 output=$3
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNIPER_SANITIZE=OFF -DSNIPER_TESTS=OFF -DSNIPER_BENCH=OFF >/dev/null
cmake --build "$build" --target game
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -Wall -Wextra -I. -Igame "$source" \
    "$build/libgame.a" -Wl,--start-group "$build"/libengine_*.a -Wl,--end-group \
    $(pkg-config --libs sdl2 SDL2_ttf openal sndfile epoxy bullet sqlite3 fontconfig) -lpthread \
    -o "$output"
