#!/usr/bin/env bash
# Song 2 in a real window: start tinselhop under Xvfb with the mix captured, tap sign 2, wait for
# the band, stop the song, choose the piano, play a short tune with one finger, press home. Every
# step waits for what the display tree (written beside each screenshot by the simulator's "s"
# key) says has happened, never for a fixed time. The screenshots and the captured mix are
# checked by e2e_song2_check: the tune's notes must be heard with their pitches in the order they
# were played, between the mix lengths the program wrote before the first note and after the last.
#   song2_tour.sh TINSELHOP CHECK ASSET_DIR WORK_DIR E2E_CHECK
set -u
app=$1 check=$2 assets=$3 work=$4 treeCheck=$5
rm -rf "$work" && mkdir -p "$work/data"
log=$work/app.log
. "$(dirname "$0")/../e2e/xvfb_session.sh" 291 340
mix=$work/mix.wav
"$app" --simulator --window 1136x640 --assets "$assets" --capture-audio "$mix" >"$log" 2>&1 &
appPid=$!
docs=$work/data/tinselhop

window=$(timeout 20 xdotool search --sync --name '^Tinselhop$' | head -1)
[ -n "$window" ] || die "no window appeared"
step "window $window"
. "$(dirname "$0")/../e2e/display_tree.sh"
# The window shows the 960 × 640 content area 88 pixels in from its left edge, one pixel a unit.
tapAt() { xdotool mousemove --window "$window" $(($1 + 88)) "$2" click 1; }
# The notes have dropped in (the drop ends exactly at 0) and the strip rests.
settled() { locate instrumentGroup && [ "$oy" = 0 ] && holdsStill "$1"; }

# The menu takes touches 1200 ms after it shows: wait for two seconds of it by the program's clock.
waitFor menu 'sceneIs menuScene && locate sign2'
firstMenuMs=$ms
waitFor menu 'sceneIs menuScene && [ "$ms" -gt $((firstMenuMs + 2000)) ]'
menu=$work/first-menu.png
cp "$shot" "$menu"
step "menu $menu"

step "tap sign 2"
tapObject sign2
waitFor band 'sceneIs song2Scene && settled piano && "$check" band "$shot" "$assets" angel >"$work/check.txt"'
cat "$work/check.txt"
step "song 2 $shot"

step "stop the song, choose the piano"
tapObject stopButton
waitFor stopped 'shown playButton'
tapObject piano
waitFor piano 'settled piano && "$check" band "$shot" "$assets" piano >"$work/check.txt"'
cat "$work/check.txt"
step "piano $shot"
# The notes answer from the end of the drop on; the script has seen it end.
fromMix=$mixAt

tune="5 3 8 1 6"
step "play $tune"
for n in $tune; do
  read -r nx ny < <("$check" where piano "$n")
  tapAt "$nx" "$ny"
  # Each note sounds on its own for 0.8 s of the program's mix before the next.
  tapped=$mixAt
  waitFor "note$n" "awk -v m=\"\$mixAt\" -v t=$tapped 'BEGIN { exit !(m > t + 0.8) }'"
done
# The last note has faded (a quarter of a second after its release) by now.
toMix=$mixAt

step "home"
tapObject homeButton
waitFor back 'sceneIs menuScene && ! locate instrumentStrip && "$check" menu "$shot" "$menu" >"$work/check.txt"'
cat "$work/check.txt"
step "menu again $shot"

# The back key twice in the menu ends the app, which closes the captured mix.
xdotool key --window "$window" Escape Escape
for _ in $(seq 300); do kill -0 "$appPid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$appPid" 2>/dev/null && die "the app did not end on the back key twice"
wait "$appPid"
status=$?
appPid=""
[ "$status" -eq 0 ] || die "the app ended with status $status"
[ -s "$mix" ] || die "no captured mix"
# shellcheck disable=SC2086
"$check" tune "$mix" "$assets" "$fromMix" "$toMix" piano $tune || die "the tune heard is not the tune played"
step "passed"
