#!/usr/bin/env bash
# A day of game time on the victory panel, headless: the wheel writes its angle once a frame
# (5,184,000 frames), and the log file of the data folder must stay under its limit (1 MB) with
# no old file needed. Prints the frames, the wall time and the log's size.
#
#   tools/soak/victory-log.sh [--build DIR] [--hours H]
#
#   --build DIR   a build with the sniper executable (default: build-test)
#   --hours H     game time on the panel (default 24)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-test
hours=24
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --hours) hours=$2; shift 2 ;;
        *) echo "usage: $0 [--build DIR] [--hours H]" >&2; exit 2 ;;
    esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
run() { "$build/sniper" --headless --seed 3 --clock 2026-06-01T10:00:00+02:00 --data-dir "$work/$1" --script "$2"; }

cat >"$work/panel.txt" <<SCRIPT
wait 4
press StartmainPanel(Clone)/startBut
wait 8
autoplay on
wait-until VictoryPanel(Clone) 120
autoplay off
expect VictoryPanel(Clone) active
wait $((hours * 3600))
expect VictoryPanel(Clone) active
SCRIPT

status=0
run data "$work/panel.txt" >"$work/out.txt" 2>&1 || status=$?
grep '^RUN:' "$work/out.txt" || true
size=$(stat -c %s "$work/data/log.txt")
echo "victory-log: exit $status; log.txt $size bytes after $hours h on the panel"
if [ "$status" -ne 0 ]; then tail -20 "$work/out.txt" >&2; exit 1; fi
if [ -e "$work/data/log.old.txt" ] || [ "$size" -ge 1048576 ]; then
    echo "victory-log: the log outgrew its limit" >&2
    exit 1
fi
