#!/usr/bin/env bash
# Renders the shop's weapon pictures game/Resources/Picture/Weapon/<ID>.png from the weapon
# models, one per weapon of the catalogue, through the engine's offscreen renderer.
#   tools/weapons/make_pictures.sh [BUILD_DIR]   (default build-pictures; a plain build, no sanitizers)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-pictures}
tools/build-game-tool.sh "$build" tools/weapons/RenderWeaponPictures.cpp "$build/render-weapon-pictures"
"$build/render-weapon-pictures" game/Resources game/Resources/Picture/Weapon
