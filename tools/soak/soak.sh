#!/usr/bin/env bash
# The soak: the player bot plays the ten levels again and again in one process built with
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer. It passes when the run ends
# cleanly, the sanitizers report nothing (no leak at exit), no log line says ERROR, and the
# resident memory stays flat after the first round.
#
#   tools/soak/soak.sh [--rounds N] [--build DIR] [--growth MB] [--keep]
#
#   --rounds N    play-throughs wanted in the one process (default 10)
#   --build DIR   a sanitizer build to use (default: build-soak, configured and built here)
#   --growth MB   the most the resident memory may grow after the first round (default 32)
#   --keep        keep the run's folder (log, store) instead of removing it
#
# The resident memory (VmRSS of /proc/<pid>/status) is sampled twice a second; the figures are
# printed per level won and per round, with the peak. Exit status: 0 passed, 1 failed, 2 the bot
# ended the run before the rounds wanted (the figures measured so far are still printed).
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$(pwd)

rounds=10
build=build-soak
growth_mb=32
keep=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --rounds) rounds=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --growth) growth_mb=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "soak: unknown option $1" >&2; exit 1 ;;
    esac
done

if [[ ! -x "$build/sniper" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSNIPER_SANITIZE=ON -DSNIPER_TESTS=OFF -DSNIPER_BENCH=OFF
fi
cmake --build "$build" --target sniper
if ! "$build/sniper" --help | grep -q -- --autoplay-rounds; then
    echo "soak: PENDING: this build of sniper has no --autoplay-rounds"
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/sniper-soak-XXXXXX")
log="$work/run.log"
cleanup() { [[ $keep == 1 ]] && echo "soak: the run's files are in $work" || rm -rf "$work"; }
trap cleanup EXIT

# Leaks are reported at exit; fontconfig's configuration cache is the one known survivor. A small
# quarantine keeps the resident memory a measure of the game's own use: the default one holds up
# to 256 MB of freed blocks, which would look like growth for the first rounds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:abort_on_error=0:quarantine_size_mb=16"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$source_dir/tools/soak/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1"

# One play-through is about 410 s of game time; the script keeps the run going for the rounds
# wanted (the bot gives up by itself after 900 s without a won level).
script="$work/rounds.txt"
printf 'wait %d\nquit\n' $(( rounds * 600 )) > "$script"
"$build/sniper" --headless --autoplay --autoplay-rounds "$rounds" --tools --seed 3 --clock 2026-05-04T09:00:00+02:00 --ads instant \
    --data-dir "$work/data" --script "$script" > "$log" 2>&1 &
pid=$!
echo "soak: pid $pid, $rounds rounds wanted, log $log"

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true; }
seen=0
round=1
peak=0
now=0
declare -a round_rss=()
started=$(date +%s)
# Reports the log lines written since the last call, with the memory sampled last.
report_new_lines() {
    local total line
    total=$(wc -l < "$log")
    (( total > seen )) || return 0
    while IFS= read -r line; do
        case "$line" in
            "AUTOPLAY: level "*" won in "*)
                printf 'soak: round %2d  %-70s VmRSS %7d kB\n' "$round" "${line#AUTOPLAY: }" "${now:-0}" ;;
            "AUTOPLAY: play-through over"*)
                round_rss+=("${now:-0}")
                printf 'soak: round %2d over after %4d s wall: VmRSS %d kB, peak %d kB\n' "$round" \
                    $(( $(date +%s) - started )) "${now:-0}" "$peak"
                round=$(( round + 1 )) ;;
            "AUTOPLAY: stopped"*) echo "soak: $line" ;;
        esac
    done < <(sed -n "$(( seen + 1 )),${total}p" "$log")
    seen=$total
}
while kill -0 "$pid" 2>/dev/null; do
    sample=$(rss)
    if [[ -n "$sample" ]]; then
        now=$sample
        (( now > peak )) && peak=$now
    fi
    report_new_lines
    sleep 0.5
done
report_new_lines
status=0
wait "$pid" || status=$?
done_rounds=${#round_rss[@]}

failed=0
echo "soak: the run ended with status $status after $(( $(date +%s) - started )) s; $done_rounds rounds played; peak VmRSS $peak kB"
if [[ $status != 0 ]]; then echo "soak: FAILED: exit status $status"; failed=1; fi
if grep -q "LeakSanitizer" "$log"; then
    echo "soak: FAILED: leaks:"; grep -A12 "ERROR: LeakSanitizer" "$log" | head -40; failed=1
fi
errors=$(grep -n "ERROR\|runtime error" "$log" | grep -v LeakSanitizer || true)
if [[ -n "$errors" ]]; then echo "soak: FAILED: error lines:"; echo "$errors" | head -10; failed=1; fi
if (( done_rounds >= 2 )); then
    first=${round_rss[0]}
    most=$first
    for r in "${round_rss[@]:1}"; do (( r > most )) && most=$r; done
    grown=$(( (most - first) / 1024 ))
    echo "soak: VmRSS after round 1: $first kB; highest after a later round: $most kB (+$grown MB)"
    if (( grown > growth_mb )); then echo "soak: FAILED: resident memory grew by $grown MB after the first round"; failed=1; fi
fi
if (( failed )); then exit 1; fi
if (( done_rounds < rounds )); then
    echo "soak: PENDING: the bot ended the run after $done_rounds of $rounds play-throughs;" \
         "the figures above cover what was played"
    exit 2
fi
echo "soak: passed"
