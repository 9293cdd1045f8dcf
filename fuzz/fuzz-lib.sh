# shellcheck shell=bash
# Shared by scripts/fuzz-short and tools/fuzz-long (sourced, from the checkout's root): building
# the harnesses, where each finds its seeds and dictionary, and running one libFuzzer process.

FUZZ_BUILD=${FUZZ_BUILD:-build-fuzz}

# Sanitizer reports end the process at once, so libFuzzer saves the input that caused them.
export ASAN_OPTIONS=${FUZZ_ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:symbolize=1}
export UBSAN_OPTIONS=${FUZZ_UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

fuzz_build() {
    CC=clang CXX=clang++ cmake -S fuzz -B "$FUZZ_BUILD" -G Ninja >"$FUZZ_BUILD.configure.log" 2>&1 ||
        { cat "$FUZZ_BUILD.configure.log"; return 1; }
    grep -h "pending" "$FUZZ_BUILD.configure.log" | sed 's/^-- /note: /' || true
    cmake --build "$FUZZ_BUILD" -j "$(nproc)"
}

# The harnesses that were built, one name a line.
fuzz_harnesses() {
    local source
    for source in fuzz/harnesses/*.cpp; do
        local name
        name=$(basename "$source" .cpp)
        [ -x "$FUZZ_BUILD/$name" ] && echo "$name"
    done
}

fuzz_dict() {
    case "$1" in
        date_text) echo fuzz/dict/date.dict ;;
        automation_script) echo fuzz/dict/script.dict ;;
        *) echo fuzz/dict/json.dict ;;
    esac
}

# Read-only seed folders: the harness's own seeds, and the shipped files it reads, as they are now.
fuzz_seeds() {
    echo "fuzz/corpus/$1"
    case "$1" in
        level_file) echo game/Resources/Scenes ;;
        weapon_catalogue | scene_catalogue) echo game/Resources/Data ;;
    esac
}

# fuzz_run HARNESS LOG [libFuzzer options...]: one fuzzing process. New inputs go to the build's
# own corpus folder (the seeds in the checkout are never written); a failing input is kept as
# $FUZZ_BUILD/artifacts/HARNESS-crash-...
fuzz_run() {
    local name=$1 log=$2
    shift 2
    mkdir -p "$FUZZ_BUILD/corpus/$name" "$FUZZ_BUILD/artifacts"
    # shellcheck disable=SC2046
    "$FUZZ_BUILD/$name" -dict="$(fuzz_dict "$name")" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$FUZZ_BUILD/artifacts/$name-" "$@" \
        "$FUZZ_BUILD/corpus/$name" $(fuzz_seeds "$name") >"$log" 2>&1
}

# Executions reported by the final statistics of a log; 0 when there are none.
fuzz_executions() {
    local n
    n=$(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$@" 2>/dev/null | awk '{s += $2} END {print s + 0}')
    echo "${n:-0}"
}

# What stopped a failed run: the check, sanitizer or libFuzzer line, and the saved input.
fuzz_failure() {
    grep -h -m1 -E '==FUZZ CHECK FAILED==|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|SUMMARY:' "$1" || true
    grep -h -A2 '==FUZZ CHECK FAILED==' "$1" | tail -n +2 | head -2 || true
    grep -h -o 'Test unit written to .*' "$1" || true
}
