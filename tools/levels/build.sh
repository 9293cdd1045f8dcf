#!/bin/sh
# Builds tools/levels/level_tool against the libraries of a configured build directory
# (default: ./build), with that build's sanitizer setting.
#   tools/levels/build.sh build-test && build-test/level_tool ratings   (from the checkout's root)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${1:-$source_dir/build}
[ "${SKIP_BUILD:-}" = 1 ] || cmake --build "$build" --target game
flags=""
if grep -q '^SNIPER_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then flags="-fsanitize=address,undefined"; fi
c++ -std=c++20 -O1 -g $flags -DSNIPER_SOURCE_DIR="\"$source_dir\"" -I"$source_dir" -I"$source_dir/game" \
    "$here/level_tool.cpp" "$build/libgame.a" -Wl,--start-group "$build"/libengine_*.a -Wl,--end-group \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf openal sndfile epoxy bullet sqlite3 fontconfig) -lpthread \
    -o "$build/level_tool"
echo "$build/level_tool"
