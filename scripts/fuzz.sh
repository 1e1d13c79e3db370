#!/bin/sh
# Builds every fuzz target (the fuzz preset: clang, libFuzzer, ASan and UBSan) and runs them
# all at once, each for SECONDS (default 60), niced, in a temporary folder of their own seeded
# from the build's corpus. Prints, per target, the executions and whether it found anything;
# the inputs that crashed stay in that folder, whose path is printed. Exit 1 on any finding.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 3700
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-"nrbf_reader settings achievement_records saved_game tester_settings input_script time_reply term_table pattern"}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzzers -j "${JOBS:-6}" >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/moonhop-fuzz.XXXXXX")
echo "fuzzing for ${seconds}s each in $work"
for t in $targets; do
    mkdir -p "$work/$t" "$work/$t-found"
    # A copy, so a rebuild meanwhile leaves the running target alone.
    cp build/fuzz/bin/"fuzz_$t" "$work/"
    cp build/fuzz/fuzz/corpus/"$t"/* "$work/$t/" 2>/dev/null || true
    dict=""
    [ -f "fuzz/$t.dict" ] && dict="-dict=fuzz/$t.dict"
    # -rss_limit_mb: the pattern target builds scenes; a reader that balloons must still show.
    nice -n 19 "$work/fuzz_$t" $dict -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$work/$t-found/" "$work/$t" >"$work/$t.log" 2>&1 &
done
wait || true
status=0
for t in $targets; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log" | tail -1)
    found=$(ls "$work/$t-found" | wc -l)
    printf '%-22s %12s executions  %s finding(s)\n' "$t" "${runs:-?}" "$found"
    [ "$found" -eq 0 ] || status=1
done
exit $status
