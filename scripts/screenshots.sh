#!/usr/bin/env bash
# Pictures of the real game, taken headless. The frames are read off a trace of the same seeded
# run, so a picture shows what it is named after even when timings change.
#
#   screenshots.sh GAME OUTDIR run    the built-in player's summary, then the lobby, a climb and
#                                     the flight into the moon (what `make run` shows headless)
#   screenshots.sh GAME OUTDIR docs   every picture of docs/screenshots
set -euo pipefail
game="$1"
out="$2"
set_name="${3:-docs}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

ENGLISH=0 RUSSIAN=2 JAPANESE=4 GERMAN=7 HINDI=9 ARABIC=10
PHONE=1080x1920 TABLET=1536x2048

# A fresh data folder; with a language number, the player's stored choice of language.
fresh_data() {
  local data="$work/data.$1"
  rm -rf "$data" && mkdir -p "$data"
  if [ "$2" != "$ENGLISH" ]; then
    printf '{"ints":{"UserLanguage":%d},"strings":{},"version":1}\n' "$2" > "$data/settings.json"
  fi
  echo "$data"
}

# The frame of the Nth trace line holding TEXT (default the first), plus OFFSET.
frame_of() {
  local text="$1" trace="$2" nth="${3:-1}" offset="${4:-0}"
  local frame
  frame=$(grep -F -- "$text" "$trace" | sed -n "${nth}p" | sed 's/^{"frame":\([0-9]*\),.*/\1/')
  if [ -z "$frame" ]; then
    echo "screenshots: the run never traced $text" >&2
    exit 1
  fi
  echo $((frame + offset))
}

# shot NAME LANGUAGE SCREEN FRAMES [flags]: one run on a fresh data folder, its last frame saved.
shot() {
  local name="$1" language="$2" screen="$3" frames="$4"
  shift 4
  "$game" --headless --seed 1 --screen "$screen" --data-dir "$(fresh_data "$name" "$language")" \
    --frames "$frames" --screenshot "$out/$name.png" "$@" > /dev/null
  echo "  saved $out/$name.png"
}

# taps NAME FRAME CONTROL [FRAME CONTROL ...]: a scripted-input file of taps by control name.
taps() {
  local file="$work/$1.jsonl"
  shift
  : > "$file"
  while [ $# -gt 0 ]; do
    printf '{"frame":%d,"tap":"%s"}\n' "$1" "$2" >> "$file"
    shift 2
  done
  echo "$file"
}

# One traced run of the built-in player through the first stage and into the second.
play="$work/play.jsonl"
"$game" --headless --autoplay --seed 1 --screen "$PHONE" --data-dir "$(fresh_data play "$ENGLISH")" \
  --frames 1500 --trace "$play" > "$work/summary.json"
lobby=$(frame_of '"ev":"ui","value":"MAINMENU"' "$play" 1 60)   # the intro has settled
climb=$(frame_of '"ev":"jump"' "$play" 3 30)
flight=$(frame_of '"step":"FrogEntered"' "$play" 1 -6)
cleared=$(frame_of '"step":"StartInterstitialAd"' "$play" 1 -3)  # the last frame before "next"
tutorial=$(frame_of '"tutorial_page","name":"FirstJump","showing":true' "$play" 1 30)

if [ "$set_name" = "run" ]; then
  echo "The built-in player's run: $(tail -n 1 "$work/summary.json")"
  shot lobby "$ENGLISH" "$PHONE" "$lobby"
  shot climb "$ENGLISH" "$PHONE" "$climb" --autoplay
  shot moon_flight "$ENGLISH" "$PHONE" "$flight" --autoplay
  exit 0
fi

shot lobby "$ENGLISH" "$PHONE" "$lobby"
shot climb "$ENGLISH" "$PHONE" "$climb" --autoplay
shot moon_flight "$ENGLISH" "$PHONE" "$flight" --autoplay
shot stage_clear "$ENGLISH" "$PHONE" "$cleared" --autoplay
shot tutorial "$ENGLISH" "$PHONE" "$tutorial" --autoplay
shot tablet_lobby "$ENGLISH" "$TABLET" "$lobby"
shot tablet_climb "$ENGLISH" "$TABLET" "$climb" --autoplay
shot skins "$ENGLISH" "$PHONE" $((lobby + 60)) --input "$(taps skins "$lobby" SkinsButton)"
for language in ARABIC JAPANESE; do
  lower=$(echo "$language" | tr 'A-Z' 'a-z')
  shot "lobby_$lower" "${!language}" "$PHONE" "$lobby"
  shot "ingame_$lower" "${!language}" "$PHONE" "$climb" --autoplay
  # Play, then pause once the stage waits for its first launch.
  shot "pause_$lower" "${!language}" "$PHONE" $((lobby + 150)) \
    --input "$(taps "pause_$lower" "$lobby" PlayButton $((lobby + 100)) PauseButton)"
done
for language in ARABIC GERMAN HINDI JAPANESE RUSSIAN; do
  lower=$(echo "$language" | tr 'A-Z' 'a-z')
  shot "lang_$lower" "${!language}" "$PHONE" $((lobby + 40)) --input "$(taps "lang_$lower" "$lobby" OptionsButton)"
done
shot demo_physics "$ENGLISH" "$PHONE" 300 --demo physics
