#!/usr/bin/env bash
# Fetches and unpacks the Debian source packages of the libraries the browser build compiles
# itself (the toolchain's own ports would download from elsewhere). Unpacked trees land in
# "$1"/<package>; a package already unpacked there is kept.
set -euo pipefail
dest=$1
mkdir -p "$dest"
packages=(libsdl2 bullet sqlite3 freetype libsdl2-ttf libsndfile libogg libvorbis flac opus)
missing=()
for p in "${packages[@]}"; do
  [ -f "$dest/$p/.unpacked" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
# A source twin of the system's binary list, present only while we fetch.
twin=/etc/apt/sources.list.d/sniper-web-src.sources
base=/etc/apt/sources.list.d/debian.sources
[ -f "$base" ] || { echo "web: no $base to make a source list from" >&2; exit 1; }
sed 's/^Types: deb$/Types: deb-src/' "$base" | $SUDO tee "$twin" >/dev/null
trap '$SUDO rm -f "$twin"; $SUDO apt-get update -qq >/dev/null 2>&1 || true' EXIT
$SUDO apt-get update -qq

work=$(mktemp -d)
(cd "$work" && apt-get source --download-only "${missing[@]}" >/dev/null)
for p in "${missing[@]}"; do
  dsc=$(ls "$work"/"${p}"_*.dsc | head -1)
  rm -rf "$dest/$p"
  dpkg-source --no-check -x "$dsc" "$dest/$p" >/dev/null
  touch "$dest/$p/.unpacked"
done
rm -rf "$work"
