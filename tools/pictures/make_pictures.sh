#!/usr/bin/env bash
# Paints the pictures the game draws in code into game/Resources/Picture/Painted/<name>.png, the
# files the game reads at run time instead of painting (see game/Content/ShippedPictures.h).
# Run it after a picture's code changes, and commit the files; a test fails while they differ.
#   tools/pictures/make_pictures.sh [BUILD_DIR]   (default build-pictures; a plain build, no sanitizers)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-pictures}
tools/build-game-tool.sh "$build" tools/pictures/PaintPictures.cpp "$build/paint-pictures"
rm -f game/Resources/Picture/Painted/*.png
"$build/paint-pictures" game/Resources/Picture/Painted
