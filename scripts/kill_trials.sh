#!/bin/bash
# Kill trials: the built-in player on the real binary, ended at random moments by SIGKILL or
# SIGTERM, on solo data folders and on pairs of folders sharing one cloud folder (two devices
# running at once). After every kill it checks that the progress file decodes and never went
# back, that a SIGTERM ended the game cleanly, that the cloud saved game decodes whole, and that
# no temporary file outlives its writer once a later run of the same folder got through its
# start. Not part of `make test`: it takes minutes.
#   scripts/kill_trials.sh [KILLS [WORKERS]]     default: 1000 kills, 6 workers
# Prints one line of figures and exits 1 when anything was lost, torn or left behind.
set -u
cd "$(dirname "$0")/.."
kills=${1:-1000}
workers=${2:-6}
built=$PWD/build/release/bin
[ -x "$built/moonhop" ] && [ -x "$built/moonhop-save" ] || { echo "kill_trials: build first (make build)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/moonhop-kills.XXXXXX")
# Kept when something failed, for its details (details.txt, each folder's *.err).
keep=0
trap '[ "$keep" -eq 1 ] && echo "kept $work" || rm -rf "$work"' EXIT
# A copy of the game and its assets, so a rebuild meanwhile changes nothing under the trials.
bin=$work/bin
mkdir "$bin"
cp -r "$built"/{moonhop,moonhop-save,moonhop.png,assetbundle,fonts,i18n,sound} "$bin/"

now_ms() { date +%s%3N; }

# The stage a progress file holds ("" when there is none), or "bad".
stage_of() {
    [ -e "$1" ] || { echo ""; return; }
    local json
    json=$("$bin/moonhop-save" "$2" "$1" 2>/dev/null) || { echo bad; return; }
    sed -n 's/.*"currStage":\([0-9]*\).*/\1/p' <<<"$json"
}

# Counts temporaries in FOLDER whose writer is gone although a later run has been through its start.
leftovers() {
    local folder=$1 history=$2 n=0 f pid
    for f in "$folder"/*.tmp-*; do
        [ -e "$f" ] || continue
        pid=${f##*.tmp-}
        kill -0 "$pid" 2>/dev/null && continue
        # history: one line a run, "pid start_ms end_ms loaded"; a run that started after the
        # writer ended and got as far as loading the progress has been through every tidy-up.
        if awk -v p="$pid" '$1==p{gone=$3} {start[NR]=$2; loaded[NR]=$4}
                END{for (i in start) if (gone && start[i] > gone && loaded[i]) exit 0; exit 1}' "$history"; then
            n=$((n + 1))
            echo "left behind: $f" >>"$work/details.txt"
        fi
    done
    echo $n
}

# One device run, killed after a random time; appends "pid start_ms end_ms loaded" to the history and
# prints "SIG exit".
run_and_kill() {
    local data=$1 cloud=$2 history=$3 delay_ms=$4 sig=$5
    local start pid code lived
    start=$(now_ms)
    rm -f "$data.trace"  # a run killed before it opens its trace must not show the last one's
    "$bin/moonhop" --headless --autoplay --seed $((RANDOM % 50 + 1)) --frames 100000000 \
        --data-dir "$data" --cloud-dir "$cloud" --trace "$data.trace" >/dev/null 2>>"$data.err" &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    # A signal that comes before the game's first instruction (while the loader still maps its
    # libraries) ends it as it ends any process: told apart from one the game failed to answer.
    local early=0 caught
    caught=$(awk '/^SigCgt/{print $2}' "/proc/$pid/status" 2>/dev/null)
    if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" != "$bin/moonhop" ] || [ -z "$caught" ] ||
        [ $(((0x$caught >> 14) & 1)) -eq 0 ]; then
        early=1
    fi
    kill -"$sig" "$pid" 2>/dev/null
    # A SIGTERM must end the game by itself; one that does not within 20 s is a hang.
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        echo "HANG" >>"$work/hangs"
    fi
    wait "$pid"
    code=$?
    local ended
    ended=$(now_ms)
    lived=$((ended - start))
    local loaded=0
    grep -q '"ev":"load"' "$data.trace" 2>/dev/null && loaded=1
    echo "$pid $start $ended $loaded" >>"$history"
    [ "$sig" = TERM ] && [ "$early" -eq 1 ] && sig=EARLYTERM
    echo "$sig $code $delay_ms $lived $pid"
}

# Checks one data folder after a kill; updates its stage record and the tallies.
check_folder() {
    local data=$1 sig=$2 code=$3 tally=$4 detail=$5
    local stage before
    stage=$(stage_of "$data/playerData.save" dump)
    before=$(cat "$data.stage" 2>/dev/null || echo "")
    if [ "$stage" = bad ] || { [ -n "$before" ] && [ -z "$stage" ]; }; then
        echo lost >>"$tally"
    elif [ -n "$before" ] && [ -n "$stage" ] && [ "$stage" -lt "$before" ]; then
        echo backwards >>"$tally"
    fi
    [ -n "$stage" ] && [ "$stage" != bad ] && echo "$stage" >"$data.stage"
    if [ "$sig" = EARLYTERM ]; then
        sig=TERM
        echo early_term >>"$tally"
    elif [ "$sig" = TERM ] && [ "$code" -ne 0 ]; then
        echo term_failed >>"$tally"
        echo "$data: SIGTERM ended with $code (sent at $detail)" >>"$work/details.txt"
    fi
    echo "kill_$sig" >>"$tally"
    local left
    left=$(leftovers "$data" "$data.history")
    [ "$left" -gt 0 ] && echo "leftover $left" >>"$tally"
}

check_cloud() {
    local cloud=$1 tally=$2 history=$3
    local stage
    stage=$(stage_of "$cloud/My_Saved_Game.savedgame" dump-cloud)
    [ "$stage" = bad ] && echo torn >>"$tally"
    local left
    left=$(leftovers "$cloud" "$history")
    [ "$left" -gt 0 ] && echo "leftover $left" >>"$tally"
}

random_sig() { if [ $((RANDOM % 2)) -eq 0 ]; then echo KILL; else echo TERM; fi; }
# Mostly within the first two seconds, where start-up and the first saves are.
random_delay() { echo $((RANDOM % 2000 + 10)); }

worker() {
    local id=$1 quota=$2 tally=$work/tally-$1 done_kills=0
    local base=$work/w$id
    mkdir -p "$base"
    if [ $((id % 2)) -eq 0 ]; then
        # A solo device.
        while [ $done_kills -lt "$quota" ]; do
            read -r sig code detail < <(run_and_kill "$base/data" "$base/cloud" "$base/data.history" "$(random_delay)" "$(random_sig)")
            check_folder "$base/data" "$sig" "$code" "$tally" "$detail"
            cat "$base/data.history" >"$base/cloud.history"
            check_cloud "$base/cloud" "$tally" "$base/cloud.history"
            done_kills=$((done_kills + 1))
        done
    else
        # Two devices at once on one cloud folder, each killed on its own.
        while [ $done_kills -lt "$quota" ]; do
            run_and_kill "$base/a" "$base/cloud" "$base/a.history" "$(random_delay)" "$(random_sig)" >"$base/a.result" &
            run_and_kill "$base/b" "$base/cloud" "$base/b.history" "$(random_delay)" "$(random_sig)" >"$base/b.result" &
            wait
            read -r sig code detail <"$base/a.result"
            check_folder "$base/a" "$sig" "$code" "$tally" "$detail"
            read -r sig code detail <"$base/b.result"
            check_folder "$base/b" "$sig" "$code" "$tally" "$detail"
            cat "$base/a.history" "$base/b.history" >"$base/cloud.history"
            check_cloud "$base/cloud" "$tally" "$base/cloud.history"
            done_kills=$((done_kills + 2))
        done
    fi
}

per=$(((kills + workers - 1) / workers))
for id in $(seq 1 "$workers"); do
    nice -n 19 bash -c "$(declare -f); $(declare -p bin work); worker $id $per" 2>>"$work/workers.err" &
done
wait

count() { cat "$work"/tally-* 2>/dev/null | grep -c "^$1" || true; }
left=$(cat "$work"/tally-* 2>/dev/null | awk '$1=="leftover"{n+=$2} END{print n+0}')
hangs=$(cat "$work/hangs" 2>/dev/null | wc -l)
total=$(($(count kill_KILL) + $(count kill_TERM)))
echo "kills $total (SIGKILL $(count kill_KILL), SIGTERM $(count kill_TERM)) | lost $(count lost) | went back $(count backwards)" \
    "| SIGTERM not clean $(count term_failed) (and $(count early_term) sent before the game's first instruction) | hangs $hangs | torn cloud copies $(count torn) | leftover temporaries $left" \
    "| highest stage reached $(cat "$work"/w*/*.stage 2>/dev/null | sort -n | tail -1)"
if [ "$(count lost)" -eq 0 ] && [ "$(count backwards)" -eq 0 ] && [ "$(count term_failed)" -eq 0 ] &&
    [ "$hangs" -eq 0 ] && [ "$(count torn)" -eq 0 ] && [ "$left" -eq 0 ]; then
    exit 0
fi
keep=1
exit 1
