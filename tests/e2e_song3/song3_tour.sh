#!/usr/bin/env bash
# Song 3 in a real window: start tinselhop under Xvfb with the mix captured, tap sign 3, wait for
# the scene, drag an ornament from the box onto the tree, tap the outside button, wait, press
# home. Screenshots (the simulator's "s" key) at each step and the captured mix are checked by
# e2e_song3_check.
#   song3_tour.sh TINSELHOP CHECK ASSET_DIR WORK_DIR
set -u
app=$1 check=$2 assets=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data"
log=$work/app.log
. "$(dirname "$0")/../e2e/xvfb_session.sh" 141 190
mix=$work/mix.wav
start=$(date +%s.%N)
"$app" --simulator --window 1136x640 --assets "$assets" --capture-audio "$mix" >"$log" 2>&1 &
appPid=$!
docs=$work/data/tinselhop
# Seconds since the program started, for the audio check's timeline.
now() { echo "$(date +%s.%N) - $start" | bc; }

window=$(timeout 20 xdotool search --sync --name '^Tinselhop$' | head -1)
[ -n "$window" ] || die "no window appeared"
step "window $window"

. "$(dirname "$0")/../e2e/screenshots.sh"
# The window shows the 960 × 640 content area 88 pixels in from its left edge, one pixel a unit.
px() { echo $(( $1 + 88 )); }
tapAt() { xdotool mousemove --window "$window" "$(px "$1")" "$2" click 1; }

# The menu takes touches 1200 ms after it shows.
sleep 3
menu=$(shoot)
[ -f "$menu" ] || die "no menu screenshot"
step "menu $menu"

step "tap sign 3"
tapAt 240 480
tapTime=$(now)
# 1600 ms to the slide, 500 ms of slide, 2500 ms of the box gliding back to its top.
sleep 5
inside=$(shoot)
step "song 3 $inside"
"$check" scene "$inside" "$assets" || die "song 3 is not on screen"

step "drag ornament 1 onto the tree"
xdotool mousemove --window "$window" "$(px 903)" 115 mousedown 1
sleep 0.1
for x in 883 850 800 700 600 520 480; do
  xdotool mousemove --window "$window" "$(px "$x")" $(( 115 + (300 - 115) * (903 - x) / 423 ))
  sleep 0.05
done
xdotool mouseup 1
sleep 1
decorated=$(shoot)
step "decorated $decorated"
"$check" ornament "$decorated" "$assets" 480 300 || die "no ornament on the tree"

step "outside"
tapAt 280 80
sleep 4
outside=$(shoot)
step "outside $outside"
"$check" snow "$outside" "$assets" || die "no snow outside"

step "home"
tapAt -56 32
homeTime=$(now)
sleep 1.5
back=$(shoot)
step "menu again $back"
"$check" menu "$back" "$menu" || die "the menu is not back"
# Let the scene sound (a harp run of about 1.6 s) and the two seconds after it reach the mix before
# the app ends: on a busy machine the program acts on the home tap later than the script's clock
# says, and the check looks for the sound up to 2.5 s after the tap.
sleep 4.5

# The back key twice in the menu ends the app, which closes the captured mix.
xdotool key --window "$window" Escape Escape
for _ in $(seq 50); do kill -0 "$appPid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$appPid" 2>/dev/null && die "the app did not end on the back key twice"
wait "$appPid"
status=$?
appPid=""
[ "$status" -eq 0 ] || die "the app ended with status $status"
[ -s "$mix" ] || die "no captured mix"
"$check" audio "$mix" "$assets" "$tapTime" "$homeTime" || die "the mix does not match the tour"
step "passed"
