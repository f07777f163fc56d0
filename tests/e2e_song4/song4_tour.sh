#!/usr/bin/env bash
# Song 4 in a real window: start tinselhop under Xvfb with the mix captured, tap sign 4, build a
# gift (a toy, a wrap, a ribbon, a bow, each confirmed with the check button), watch the sleigh
# take it away and the page turn, light a house until the gift drops down its chimney, see it
# land, go back to the workshop and home. Every step waits for what the display tree (saved by
# the simulator's "s" key beside each screenshot) says has happened, never for a fixed time, so
# that a busy machine only makes the tour slower. The shots and the mix are checked by
# e2e_song4_check.
#   song4_tour.sh TINSELHOP CHECK ASSET_DIR WORK_DIR
set -u
app=$1 check=$2 assets=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data"
log=$work/app.log
. "$(dirname "$0")/../e2e/xvfb_session.sh" 191 240
mix=$work/mix.wav
start=$(date +%s.%N)
"$app" --simulator --window 1136x640 --assets "$assets" --capture-audio "$mix" >"$log" 2>&1 &
appPid=$!
docs=$work/data/tinselhop
now() { echo "$(date +%s.%N) - $start" | bc; }

window=$(timeout 20 xdotool search --sync --name '^Tinselhop$' | head -1)
[ -n "$window" ] || die "no window appeared"
step "window $window"

# Presses "s" and waits for the new screenshot and its display tree; sets $shot and $tree.
shoot() {
  local before after size=-1
  before=$(ls "$docs"/*x*_*.json 2>/dev/null | wc -l)
  xdotool key --window "$window" s
  for _ in $(seq 100); do
    after=$(ls "$docs"/*x*_*.json 2>/dev/null | wc -l)
    [ "$after" -gt "$before" ] && break
    sleep 0.1
  done
  tree=$(ls -t "$docs"/*x*_*.json | head -1)
  shot=${tree%.json}.png
  # The tree is written whole (atomically) after the picture; the picture is complete by then.
  [ -f "$shot" ] || die "no screenshot beside $tree"
}
# Waits (up to $2 seconds, shooting as it goes) until the command in $1 holds for the latest tree.
waitFor() {
  local what=$1 limit=${2:-30} t0
  t0=$(date +%s)
  while :; do
    shoot
    eval "$what" >/dev/null 2>&1 && return 0
    [ $(( $(date +%s) - t0 )) -ge "$limit" ] && return 1
    sleep 0.2
  done
}
# The window pixel centre of the shown object $1 in the latest tree: sets $cx $cy $alpha.
locate() {
  local found
  found=$("$check" find "$tree" "$1") || return 1
  read -r cx cy alpha <<<"$found"
}
shown() { locate "$1" && [ "$(echo "$alpha >= 1" | bc)" = 1 ]; }
tapObject() {
  locate "$1" || die "no $1 to tap"
  xdotool mousemove --window "$window" "$cx" "$cy" click 1
}
sceneIs() { [ "$("$check" scene "$tree")" = "$1" ]; }

waitFor 'sceneIs menuScene && shown sign4' 30 || die "no menu"
menu=$shot
step "menu $menu"

# The signs take touches a moment after the menu shows: tap again until the song comes.
step "tap sign 4"
tapTime=""
for _ in $(seq 10); do
  tapObject sign4
  tapTime=${tapTime:-$(now)}
  waitFor 'sceneIs song4Scene' 6 && break
  tapTime=""
done
[ -n "$tapTime" ] || die "sign 4 does not open song 4"

# Each stage: its first icon is fully shown and holds still (the first toys glide along the
# strip), it is picked, and the check button that appears is released.
pick() {  # $1 the icon to pick
  local icon=$1 was="" still=""
  for _ in $(seq 200); do
    shoot
    if shown iconStrip && locate "$icon"; then
      [ "$cx $cy" = "$was" ] && { still=1; break; }
      was="$cx $cy"
    else
      was=""
    fi
    sleep 0.2
  done
  [ -n "$still" ] || die "the $icon icons do not come"
  tapObject "$icon"
  waitFor 'shown checkButton' 10 || die "no check button after picking $icon"
  tapObject checkButton
  step "picked $icon"
}
pick toy2
workshopToy=$shot
pick wrap3
pick ribbon4
pick bow5
wrapped=$shot
"$check" differs "$workshopToy" "$wrapped" 380 120 580 400 0.05 || die "the box does not show the wrappings"
step "gift built $wrapped"

# The gift's picture hangs under the sleigh, which flies out of the workshop.
waitFor 'locate giftImage && locate santaSleigh_1 && [ "$cx" -gt 300 ]' 20 || die "the sleigh does not fly the gift away"
flying=$shot
step "flying $flying"

# The page turns to the village.
waitFor 'shown houseGroup && ! shown homeButton && "$check" night "$shot"' 20 || die "no village after the page turn"
village=$shot
step "village $village"

# Light house 1 (a lit house keeps its light for 5 s; pressing again once it is dark lights it
# again) until the gift has dropped into it.
dropTime=""
for _ in $(seq 60); do
  shoot
  if "$check" inside "$tree" house1 giftImage; then dropTime=$(now); break; fi
  tapObject house1Picture
  sleep 1
done
[ -n "$dropTime" ] || die "the gift never dropped into house 1"
step "dropped"
# It floats down on its parachute, which goes at the chimney, then slides under the window and
# rests there; the back button has come by then.
landedOk="" was=""
for _ in $(seq 100); do
  shoot
  if ! "$check" inside "$tree" house1 parachute && shown backButton && locate giftImage; then
    [ "$cx $cy" = "$was" ] && { landedOk=1; break; }
    was="$cx $cy"
  fi
  sleep 0.3
done
[ -n "$landedOk" ] || die "the gift never came to rest in house 1 with the back button shown"
landed=$shot
# The gift lies in house 1, under its window, the parachute gone.
"$check" within "$tree" giftImage house1Picture || die "the gift is not inside house 1"
step "landed $landed"

step "back to the workshop"
tapObject backButton
waitFor 'shown homeButton && shown giftGroup' 20 || die "the page does not turn back to the workshop"
step "home"
tapObject homeButton
homeTime=$(now)
waitFor 'sceneIs menuScene && shown sign4' 20 || die "the menu is not back"
step "menu again $shot"
# Let a few seconds after home reach the mix before the app ends (the program acts on the tap
# later than the script's clock says on a busy machine, by as much as the song started late).
sleep 9

xdotool key --window "$window" Escape Escape
for _ in $(seq 50); do kill -0 "$appPid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$appPid" 2>/dev/null && die "the app did not end on the back key twice"
wait "$appPid"
status=$?
appPid=""
[ "$status" -eq 0 ] || die "the app ended with status $status"
[ -s "$mix" ] || die "no captured mix"
step "audio: tap $tapTime s, drop $dropTime s, home $homeTime s"
"$check" audio "$mix" "$assets" "$tapTime" "$dropTime" "$homeTime" || die "the mix does not match the tour"
step "passed"
