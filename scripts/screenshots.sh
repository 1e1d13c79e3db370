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

# A fresh data folder; with a language number, the player's stored choice of language; with
# "returning", a player past the first-launch notice.
fresh_data() {
  local data="$work/data.$1" launched=""
  rm -rf "$data" "$data-cloud" && mkdir -p "$data"
  if [ "${3:-}" = returning ]; then launched=',"IsLaunched":1'; fi
  printf '{"ints":{"UserLanguage":%d%s},"strings":{},"version":1}\n' "$2" "$launched" > "$data/settings.json"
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

# menu_shot NAME LANGUAGE SCREEN FRAMES [flags]: a returning player offline (no notice, no day's
# offer), so the menu is up from MENU_UP on; its last frame saved.
MENU_UP=120
menu_shot() {
  local name="$1" language="$2" screen="$3" frames="$4"
  shift 4
  "$game" --headless --offline --seed 1 --screen "$screen" --data-dir "$(fresh_data "$name" "$language" returning)" \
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
climb=$(frame_of '"ev":"jump"' "$play" 3 30)
flight=$(frame_of '"step":"FrogEntered"' "$play" 1 -6)
cleared=$(frame_of '"step":"StartInterstitialAd"' "$play" 1 -3)  # the last frame before "next"
tutorial=$(frame_of '"tutorial_page","name":"FirstJump","showing":true' "$play" 1 30)

if [ "$set_name" = "run" ]; then
  echo "The built-in player's run: $(tail -n 1 "$work/summary.json")"
  menu_shot lobby "$ENGLISH" "$PHONE" "$MENU_UP"
  shot climb "$ENGLISH" "$PHONE" "$climb" --autoplay
  shot moon_flight "$ENGLISH" "$PHONE" "$flight" --autoplay
  exit 0
fi

menu_shot lobby "$ENGLISH" "$PHONE" "$MENU_UP"
shot climb "$ENGLISH" "$PHONE" "$climb" --autoplay
shot moon_flight "$ENGLISH" "$PHONE" "$flight" --autoplay
shot stage_clear "$ENGLISH" "$PHONE" "$cleared" --autoplay
shot tutorial "$ENGLISH" "$PHONE" "$tutorial" --autoplay
menu_shot tablet_lobby "$ENGLISH" "$TABLET" "$MENU_UP"
shot tablet_climb "$ENGLISH" "$TABLET" "$climb" --autoplay
menu_shot skins "$ENGLISH" "$PHONE" $((MENU_UP + 60)) --input "$(taps skins "$MENU_UP" SkinsButton)"
for language in ARABIC JAPANESE; do
  lower=$(echo "$language" | tr 'A-Z' 'a-z')
  menu_shot "lobby_$lower" "${!language}" "$PHONE" "$MENU_UP"
  shot "ingame_$lower" "${!language}" "$PHONE" "$climb" --autoplay
  # Play, then pause once the stage waits for its first launch.
  menu_shot "pause_$lower" "${!language}" "$PHONE" $((MENU_UP + 150)) \
    --input "$(taps "pause_$lower" "$MENU_UP" PlayButton $((MENU_UP + 100)) PauseButton)"
done
for language in ARABIC GERMAN HINDI JAPANESE RUSSIAN; do
  lower=$(echo "$language" | tr 'A-Z' 'a-z')
  menu_shot "lang_$lower" "${!language}" "$PHONE" $((MENU_UP + 40)) --input "$(taps "lang_$lower" "$MENU_UP" OptionsButton)"
done
shot demo_physics "$ENGLISH" "$PHONE" 300 --demo physics
