#!/usr/bin/env bash
# Builds the engine and game unit tests for WebAssembly in the browser build's tree (its libraries
# are reused as they are) and runs them under node, split over the machine's cores.
#   web/tests/units.sh BUILD_DIR [GTEST_FILTER]
# Which tests are left out, and why, is written in web/cmake/NodeTests.cmake.
set -euo pipefail
build=$(realpath "$1")
filter=${2:-*}
jobs=${WEB_JOBS:-2}
started=$SECONDS
export NODE_PATH=/usr/share/nodejs
cmake --build "$build" -j "$jobs" --target sniper_node_tests

logs=$(mktemp -d)
temps=$(mktemp -d)
trap 'rm -rf "$logs" "$temps"' EXIT
shards=$jobs
pids=()
for ((i = 0; i < shards; i++)); do
  # From the build folder: a WebAssembly program's folder is its working folder, and the
  # tests find the shipped resources beside the program there. Every shard has a temporary
  # folder of its own: under node each process has the same pid, so the tests' "name-PID"
  # folders would otherwise be shared by shards running side by side.
  mkdir -p "$temps/$i"
  (cd "$build" && TMPDIR="$temps/$i" GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
    timeout 900 node --no-experimental-fetch sniper_node_tests.js --gtest_filter="$filter" --gtest_brief=1 --gtest_color=no) \
    >"$logs/$i" 2>&1 &
  pids+=($!)
done
fail=0
for ((i = 0; i < shards; i++)); do
  wait "${pids[$i]}" || { rc=$?; fail=1; echo "units under node: shard $i failed (status $rc; 124: over 15 minutes):"; cat "$logs/$i"; }
done
passed=$(cat "$logs"/* | sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' | awk '{n += $1} END {print n + 0}')
echo "units under node: ${passed:-0} passed in $shards shards, $((SECONDS - started)) s with the build$([ $fail -eq 0 ] || echo ", some FAILED")"
exit $fail
