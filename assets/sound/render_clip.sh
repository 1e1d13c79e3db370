#!/usr/bin/env bash
# Renders one sound recipe (*.sfx, format in README.md) into a 44.1 kHz mono WAV with sox, stored as
# 4-bit IMA ADPCM: a quarter of the size of 16-bit, which matters to a page that downloads every
# clip before it starts, and decoded by SDL's WAV reader on every platform.
# Usage: render_clip.sh RECIPE OUTPUT.wav
#
# Recipe words are handed to sox as separate arguments and never pass through a shell, so a
# recipe can only ever name sox effects, not run commands. KEEP=1 in the environment keeps the
# scratch folder of segments and lanes for a look.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 RECIPE OUTPUT.wav" >&2
  exit 2
fi
recipe=$1
output=$2
readonly RATE=44100
# Intermediate audio stays in floating point so stacked voices can never clip before the
# final normalisation.
readonly FLOAT=(-r "$RATE" -c 1 -b 32 -e floating-point)
readonly SOX=(sox -R -q -V2)

work=$(mktemp -d)
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT

beat=1
level=-3
loop=0
master=()
laneCount=0
segmentCount=0
lineNumber=0
laneTemplate=()
declare -A rendered=()

# Names the recipe, and the line when the fault is on one.
Fail() {
  if [[ $lineNumber -gt 0 ]]; then
    echo "$recipe:$lineNumber: $*" >&2
  else
    echo "$recipe: $*" >&2
  fi
  exit 1
}

# A length in beats (seconds unless the recipe sets a beat) as a whole number of samples.
Samples() {
  local n
  n=$(awk -v d="$1" -v b="$beat" -v r="$RATE" \
    'BEGIN { if (d !~ /^[0-9]*\.?[0-9]+$/) exit 1; n = int(d * b * r + 0.5); if (n < 1) exit 1; print n }') \
    || Fail "bad length '$1'"
  echo "$n"
}

LaneDir() { echo "$work/lane$(printf %03d "${1:-$laneCount}")"; }

NeedLane() {
  [[ $laneCount -gt 0 ]] || Fail "'$1' before the first 'lane'"
}

# Splits words at a lone '|' into the global arrays 'before' and 'after'.
SplitAtBar() {
  before=()
  after=()
  local seen=0 word
  for word in "$@"; do
    if [[ $word == "|" ]]; then
      [[ $seen -eq 0 ]] || Fail "more than one '|'"
      seen=1
    elif [[ $seen -eq 0 ]]; then
      before+=("$word")
    else
      after+=("$word")
    fi
  done
}

# One segment of exactly $1 samples: the synth words, then effects; the length is forced so that
# segments placed end to end keep the lane on the beat grid. {len} in a word is the segment's
# length in seconds, so an envelope can span the whole note.
Segment() {
  local n=$1
  shift
  if [[ "$*" == *"{len}"* ]]; then
    local seconds
    seconds=$(awk -v n="$n" -v r="$RATE" 'BEGIN { printf "%.6f", n / r }')
    set -- "${@//\{len\}/$seconds}"
  fi
  segmentCount=$((segmentCount + 1))
  local file
  file="$(LaneDir)/$(printf %05d "$segmentCount").wav"
  # A tune repeats the same note many times: render each distinct segment once.
  local key="$n $*"
  if [[ -n ${rendered[$key]:-} ]]; then
    ln "${rendered[$key]}" "$file"
    return
  fi
  rendered[$key]=$file
  if [[ $# -eq 0 ]]; then
    "${SOX[@]}" "${FLOAT[@]}" -n "${FLOAT[@]}" "$file" trim 0 "${n}s" || Fail "sox could not render the rest"
  else
    "${SOX[@]}" "${FLOAT[@]}" -n "${FLOAT[@]}" "$file" synth "${n}s" "$@" trim 0 "${n}s" \
      || Fail "sox could not render: $*"
    [[ $(soxi -s "$file") -eq $n ]] || Fail "the effects change the note's length: $*"
  fi
}

PlayNotes() {
  local n=$1
  shift
  [[ ${#laneTemplate[@]} -gt 0 ]] || Fail "'play' in a lane without an instrument"
  local checked  # a bad length fails here, before any note is rendered
  checked=$(Samples "$n")
  local note count words word
  for note in "$@"; do
    count=1
    if [[ $note == *"*"* ]]; then
      count=${note##*\*}
      note=${note%\*"$count"}
      [[ $count =~ ^[0-9]+(\.[0-9]+)?$ ]] || Fail "bad repeat in '$note*$count'"
    fi
    local length
    length=$(Samples "$(awk -v a="$n" -v c="$count" 'BEGIN { printf "%.9f", a * c }')")
    if [[ $note == "." ]]; then
      Segment "$length"
      continue
    fi
    words=()
    for word in "${laneTemplate[@]}"; do
      words+=("${word//\{note\}/$note}")
    done
    Segment "$length" "${words[@]}"
  done
}

StartLane() {
  laneCount=$((laneCount + 1))
  mkdir -p "$(LaneDir)"
  SplitAtBar "$@"
  laneTemplate=("${before[@]+"${before[@]}"}")
  # The lane's effects wait in its folder, one word a line, until the lane is joined.
  printf '%s\n' "${after[@]+"${after[@]}"}" >"$(LaneDir)/effects"
}

ReadRecipe() {
  local line words length
  [[ -r $recipe ]] || { echo "$recipe: cannot read the recipe" >&2; exit 1; }
  while IFS= read -r line || [[ -n $line ]]; do
    lineNumber=$((lineNumber + 1))
    read -ra words <<<"$line"
    local kept=() word
    for word in "${words[@]+"${words[@]}"}"; do
      [[ $word == \#* ]] && break
      kept+=("$word")
    done
    [[ ${#kept[@]} -gt 0 ]] || continue
    local keyword=${kept[0]}
    local args=("${kept[@]:1}")
    case $keyword in
      beat)
        [[ ${#args[@]} -eq 1 && ${args[0]} =~ ^[0-9]*\.?[0-9]+$ ]] || Fail "beat takes one length in seconds"
        [[ $laneCount -eq 0 ]] || Fail "'beat' after the first 'lane'"
        beat=${args[0]}
        ;;
      level)
        [[ ${#args[@]} -eq 1 && ${args[0]} =~ ^-[0-9]+(\.[0-9]+)?$ ]] || Fail "level takes a negative dBFS peak"
        level=${args[0]}
        ;;
      loop) loop=1 ;;
      master) master+=("${args[@]}") ;;
      lane) StartLane "${args[@]+"${args[@]}"}" ;;
      rest)
        NeedLane rest
        [[ ${#args[@]} -eq 1 ]] || Fail "rest takes one length"
        length=$(Samples "${args[0]}")
        Segment "$length"
        ;;
      tone)
        NeedLane tone
        [[ ${#args[@]} -ge 2 ]] || Fail "tone takes a length and synth words"
        length=$(Samples "${args[0]}")
        SplitAtBar "${args[@]:1}"
        Segment "$length" "${before[@]}" "${after[@]+"${after[@]}"}"
        ;;
      play)
        NeedLane play
        [[ ${#args[@]} -ge 2 ]] || Fail "play takes a length and notes"
        PlayNotes "${args[@]}"
        ;;
      *) Fail "unknown statement '$keyword'" ;;
    esac
  done <"$recipe"
  [[ $laneCount -gt 0 ]] || { lineNumber=0; Fail "no lane"; }
}

# Each lane is its segments end to end, then the lane's own effects (a level, a filter).
JoinLanes() {
  local i lanes=()
  for ((i = 1; i <= laneCount; i++)); do
    local dir
    dir=$(LaneDir "$i")
    local segments=("$dir"/*.wav)
    [[ -e ${segments[0]} ]] || { lineNumber=0; Fail "lane $i is empty"; }
    local effects
    mapfile -t effects < <(grep -v '^$' "$dir/effects" || true)
    "${SOX[@]}" "${segments[@]}" "${FLOAT[@]}" "$work/joined$i.wav" "${effects[@]+"${effects[@]}"}" \
      || { lineNumber=0; Fail "sox could not join lane $i"; }
    lanes+=("$work/joined$i.wav")
  done
  if [[ ${#lanes[@]} -eq 1 ]]; then
    mv "${lanes[0]}" "$work/mix.wav"
  else
    "${SOX[@]}" -m "${lanes[@]}" "${FLOAT[@]}" "$work/mix.wav" || { lineNumber=0; Fail "sox could not mix"; }
  fi
}

# A loop is rendered twice in a row and the second pass kept: echoes and reverb tails of the end
# then already sound under the start, so the clip repeats without a seam. Any other clip gets a
# last few milliseconds of fade, so one cut short by its effects never ends on a click.
Finish() {
  lineNumber=0
  local shaped=$work/shaped.wav ending=()
  if [[ $loop -eq 1 ]]; then
    local length
    length=$(soxi -s "$work/mix.wav")
    "${SOX[@]}" "$work/mix.wav" "$work/mix.wav" "${FLOAT[@]}" "$shaped" \
      "${master[@]+"${master[@]}"}" channels 1 trim "${length}s" || Fail "sox could not loop the mix"
  else
    "${SOX[@]}" "$work/mix.wav" "${FLOAT[@]}" "$shaped" "${master[@]+"${master[@]}"}" channels 1 \
      || Fail "sox could not apply: ${master[*]}"
    ending=(fade h 0 -0 0.008)
  fi
  local partial
  partial="$(dirname "$output")/.$(basename "$output").part"
  mkdir -p "$(dirname "$output")"
  "${SOX[@]}" "$shaped" -r "$RATE" -c 1 -e ima-adpcm -t wav "$partial" \
    "${ending[@]+"${ending[@]}"}" gain -n "$level" || { rm -f "$partial"; Fail "sox could not write $output"; }
  mv -f "$partial" "$output"
}

ReadRecipe
JoinLanes
Finish
