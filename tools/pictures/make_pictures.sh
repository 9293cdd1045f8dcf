#!/usr/bin/env bash
# Paints the pictures the game draws in code into game/Resources/Picture/Painted/<name>.png, the
# files the game reads at run time instead of painting (see game/Content/ShippedPictures.h).
# Run it after a picture's code changes, and commit the files; a test fails while they differ.
#   tools/pictures/make_pictures.sh [BUILD_DIR]   (default build-pictures; a plain build, no sanitizers)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-pictures}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNIPER_SANITIZE=OFF -DSNIPER_TESTS=OFF -DSNIPER_BENCH=OFF >/dev/null
cmake --build "$build" --target game
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -Wall -Wextra -I. -Igame tools/pictures/PaintPictures.cpp \
    "$build/libgame.a" -Wl,--start-group "$build"/libengine*.a -Wl,--end-group \
    $(pkg-config --libs sdl2 SDL2_ttf openal sndfile epoxy bullet sqlite3 fontconfig) -lpthread \
    -o "$build/paint-pictures"
rm -f game/Resources/Picture/Painted/*.png
"$build/paint-pictures" game/Resources/Picture/Painted
