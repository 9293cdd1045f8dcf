#!/usr/bin/env bash
# The long kill storm: the test suite's kill storm (tests/hardening/KillStormTest.cpp) with many
# more kills. The game is killed with SIGKILL at random moments while a script plays, started
# again, and the store and the balances are checked after every kill.
#
#   tools/soak/kill-storm.sh [--kills N] [--build DIR]
#
#   --kills N     kills in total, shared by the three storms that run side by side (default 200):
#                 two of everyday play, and the prize storm (the lucky wheel's prize message and
#                 the victory wheel's video)
#   --build DIR   a sanitizer build with the tests (default: build-soak, configured and built here)
set -euo pipefail
cd "$(dirname "$0")/../.."

kills=200
build=build-soak
while [[ $# -gt 0 ]]; do
    case "$1" in
        --kills) kills=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "kill-storm: unknown option $1" >&2; exit 1 ;;
    esac
done

if [[ ! -x "$build/sniper_tests" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSNIPER_SANITIZE=ON -DSNIPER_BENCH=OFF
fi
cmake --build "$build" --target sniper sniper_tests

export SNIPER_KILL_STORM_KILLS=$(( (kills + 2) / 3 ))
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
status=0
pids=()
for storm in first second prizes; do
    "$build/sniper_tests" --gtest_filter="Storms/KillStormTest.*/$storm" > "$build/kill-storm-$storm.log" 2>&1 &
    pids+=($!)
done
for i in "${!pids[@]}"; do wait "${pids[$i]}" || status=1; done
for storm in first second prizes; do
    grep "^STORM\|FAILED\|Failure" "$build/kill-storm-$storm.log" || true
done
if (( status )); then echo "kill-storm: FAILED (logs in $build/kill-storm-*.log)"; exit 1; fi
echo "kill-storm: passed"
