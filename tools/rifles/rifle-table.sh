#!/usr/bin/env bash
# The player bot over every rifle of the weapon catalogue: one headless play-through of the ten
# levels per rifle, the rifle owned and equipped from the start, and a table of how each level
# went: rifle, level, won (and whether the countdown ran out first), shots, seconds.
#
#   tools/rifles/rifle-table.sh [--build DIR] [--jobs N] [--seed N]
#
#   --build DIR   a build with the sniper program (default build-release, configured and built here)
#   --jobs N      play-throughs run at a time (default 3)
#   --seed N      the runs' seed (default 1)
#
# Exit status: 0 every rifle won every level, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-release
jobs=3
seed=1
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "rifle-table: unknown option $1" >&2; exit 1 ;;
    esac
done

if [[ ! -x "$build/sniper" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNIPER_TESTS=OFF -DSNIPER_BENCH=OFF
fi
cmake --build "$build" --target sniper >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/sniper-rifles-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The rifles' IDs and names, in the catalogue's order.
mapfile -t rifles < <(python3 - <<'PY'
import json
with open("game/Resources/Data/WeaponDefine.json", encoding="utf-8") as f:
    for record in json.load(f).values():
        print(record["ID"] + "\t" + record["Name"])
PY
)

play() {
    local id=$1 dir=$work/$1
    mkdir -p "$dir/data"
    # Owned and equipped; coins and power enough for the ten levels.
    printf '{"Equip": "%s", "%s": 2, "SaveMoney": "5000", "SavePhysical": 20}\n' "$id" "$id" > "$dir/prefs.json"
    # The bot ends the run once the tenth level is won; the script only bounds it.
    printf 'wait 6000\nquit\n' > "$dir/script.txt"
    "$build/sniper" --headless --data-dir "$dir/data" --prefs "$dir/prefs.json" --seed "$seed" \
        --clock 2026-06-01T10:00:00+02:00 --ads instant --autoplay --script "$dir/script.txt" \
        > "$dir/log.txt" 2>&1 || true
}

for line in "${rifles[@]}"; do
    while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do wait -n || true; done
    play "${line%%$'\t'*}" &
done
wait

status=0
printf '%-4s %-12s %5s %-10s %5s %8s\n' rifle name level won shots seconds
for line in "${rifles[@]}"; do
    id=${line%%$'\t'*}
    name=${line#*$'\t'}
    log=$work/$id/log.txt
    for level in $(seq 1 10); do
        won=$(grep -m1 "AUTOPLAY: level $level won in" "$log" || true)
        lost=$(grep -c "AUTOPLAY: level $level lost" "$log" || true)
        if [[ -n $won ]]; then
            seconds=$(sed -E 's/.* won in ([0-9.]+) s.*/\1/' <<<"$won")
            shots=$(sed -E 's/.* s, ([0-9]+) shots.*/\1/' <<<"$won")
            verdict=yes
            [[ $lost -gt 0 ]] && verdict="yes,late"
        else
            seconds=- shots=- verdict=no
            status=1
        fi
        printf '%-4s %-12s %5s %-10s %5s %8s\n' "$id" "$name" "$level" "$verdict" "$shots" "$seconds"
    done
done
exit $status
