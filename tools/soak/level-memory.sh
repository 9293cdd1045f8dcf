#!/usr/bin/env bash
# The memory the game holds from level to level, as a player sees it: a window (under Xvfb when
# no display is open), the player bot playing levels 1 to 10 in one run, and the game's own
# MEMORY line printed when each level is won. Prints one line per level and the growth from
# the first won level to the last. Levels differ in size, so the figure to watch is a replay:
# with --rounds 3 the bot plays the levels three times and each level is set beside the same
# level a round before.
#
#   tools/soak/level-memory.sh [--build DIR] [--window WxH] [--levels N] [--rounds R] [--prefs FILE] [--keep]
#
#   --build DIR    a build with the sniper executable (default: build-release)
#   --window WxH   the window's size (default 540x960)
#   --levels N     levels to play from level 1 (default 10)
#   --rounds R     play-throughs of those levels, from level 1 each time (default 1; more needs
#                  all ten levels, since the bot starts a round again after the last level)
#   --prefs FILE   a save to start from (for example {"Quality": "high"} to hold the quality)
#   --keep         keep the run's folder (log, store) instead of removing it
#
# Exit status: 0 every level was won, 1 the run failed or ended before the last level.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/../.."

build=build-release
window=540x960
levels=10
rounds=1
prefs=()
keep=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --window) window=$2; shift 2 ;;
        --levels) levels=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --prefs) prefs=(--prefs "$(cd "$caller" && realpath "$2")"); shift 2 ;;
        --keep) keep=1; shift ;;
        -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "level-memory: unknown option $1" >&2; exit 1 ;;
    esac
done
[[ -x "$build/sniper" ]] || { echo "level-memory: no sniper in $build" >&2; exit 1; }
if (( rounds > 1 && levels != 10 )); then echo "level-memory: --rounds needs all 10 levels" >&2; exit 1; fi

work=$(mktemp -d "${TMPDIR:-/tmp}/sniper-memory-XXXXXX")
cleanup() { [[ $keep == 1 ]] && echo "level-memory: the run's files are in $work" || rm -rf "$work"; }
trap cleanup EXIT

# The bot presses "next" as soon as the victory panel lets it, so a few seconds after a victory
# the next level runs and the panel is gone again.
script="$work/levels.txt"
{
    echo "wait 4"
    echo "press StartmainPanel(Clone)/startBut"
    echo "wait 8"
    echo "stats"
    echo "autoplay on"
    for _ in $(seq $((levels * rounds))); do
        echo "wait-until VictoryPanel(Clone) 900"
        echo "stats"
        echo "wait 12"
    done
    echo "quit"
} > "$script"

run=("$build/sniper" --window "$window" --seed 3 --clock 2026-05-04T09:00:00+02:00 --ads instant
     --data-dir "$work/data" --script "$script" --stats --autoplay-rounds "$rounds" "${prefs[@]}")
(( rounds > 1 )) && run+=(--tools)  # the next round starts from the menu's level selector
status=0
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}" > "$work/run.log" 2>&1 || status=$?
else
    "${run[@]}" > "$work/run.log" 2>&1 || status=$?
fi

# The lines without a scene: the script's stats before the bot starts and at each level won,
# then the report at exit (also when the run stopped early).
{ grep -E '^MEMORY: rss' "$work/run.log" || true; } | awk -v levels="$levels" -v rounds="$rounds" '
    { line[++n] = substr($0, 9); value[n] = $2; gsub("rss=|MB", "", value[n]) }
    function name(i,    won) {
        if (i == 1) return "before level 1"
        if (i == n) return "at exit"
        won = i - 2
        return (rounds > 1 ? "round " int(won / levels) + 1 ", " : "") "level " won % levels + 1 " won"
    }
    END {
        for (i = 1; i <= n; i++) print name(i) ": " line[i]
        if (n > 3) printf "growth from level 1 won to level %d won: %+.1f MB\n", (n - 3) % levels + 1, value[n - 1] - value[2]
        # Each level set beside the same level a round before: what stays behind from round to
        # round. The first round also fills the caches of the places it shows.
        if (rounds > 1 && n - 2 == levels * rounds)
            for (r = 2; r <= rounds; r++) {
                worst = 0; sum = 0
                for (l = 0; l < levels; l++) {
                    d = value[2 + (r - 1) * levels + l] - value[2 + (r - 2) * levels + l]
                    sum += d
                    if (l == 0 || d > worst) worst = d
                }
                printf "round %d against round %d: mean %+.1f MB, largest growth of a level %+.1f MB\n", r, r - 1, sum / levels, worst
            }
    }'
if [[ $status != 0 ]]; then
    echo "level-memory: the run ended with status $status"; tail -5 "$work/run.log"; exit 1
fi
won=$(grep -c '^AUTOPLAY: level .* won' "$work/run.log" || true)
if (( won < levels * rounds )); then echo "level-memory: only $won of $((levels * rounds)) levels won"; exit 1; fi
