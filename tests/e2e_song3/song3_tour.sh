#!/usr/bin/env bash
# Song 3 in a real window: start tinselhop under Xvfb with the mix captured, tap sign 3, wait for
# the scene, drag an ornament from the box onto the tree, tap the outside button, press home.
# Every step waits for what the display tree (written beside each screenshot by the simulator's
# "s" key) says has happened, never for a fixed time; the screenshots and the captured mix, lined
# up by the mix length the program writes in each tree, are checked by e2e_song3_check.
#   song3_tour.sh TINSELHOP CHECK ASSET_DIR WORK_DIR E2E_CHECK
set -u
app=$1 check=$2 assets=$3 work=$4 treeCheck=$5
rm -rf "$work" && mkdir -p "$work/data"
log=$work/app.log
. "$(dirname "$0")/../e2e/xvfb_session.sh" 141 190
mix=$work/mix.wav
"$app" --simulator --window 1136x640 --assets "$assets" --capture-audio "$mix" >"$log" 2>&1 &
appPid=$!
docs=$work/data/tinselhop

window=$(timeout 20 xdotool search --sync --name '^Tinselhop$' | head -1)
[ -n "$window" ] || die "no window appeared"
step "window $window"
. "$(dirname "$0")/../e2e/display_tree.sh"

# The menu takes touches 1200 ms after it shows: wait for two seconds of it by the program's clock.
waitFor menu 'sceneIs menuScene && locate sign3'
firstMenuMs=$ms
waitFor menu 'sceneIs menuScene && [ "$ms" -gt $((firstMenuMs + 2000)) ]'
menu=$work/first-menu.png
cp "$shot" "$menu"
step "menu $menu"

step "tap sign 3"
tapObject sign3
tapMix=$mixAt
# On screen, the box glided back to its top: its first item rests at the top of the box.
waitFor song3 'sceneIs song3Scene && holdsStill boxItem && [ "$y" -le 116 ]'
onMix=$mixAt onMs=$ms
step "song 3 $shot"
"$check" scene "$shot" "$assets" || die "song 3 is not on screen"

step "drag ornament 1 onto the tree"
# Pulled sideways out of the box (more than 12 units across before 10 up or down, or the box
# scrolls), then over the tree to 480, 300 (content units; the window shows them 88 pixels in).
fromX=$x fromY=$y
item=$((fromX - 88))
xdotool mousemove --window "$window" "$fromX" "$fromY" mousedown 1
for cx in $((item - 20)) $((item - 50)) 800 700 600 520 480; do
  xdotool mousemove --window "$window" $((cx + 88)) $((fromY + (300 - fromY) * (item - cx) / (item - 480)))
  sleep 0.05
done
xdotool mouseup 1
waitFor decorated 'locate grpOrnaments && [ "$w" -gt 0 ] && holdsStill grpOrnaments'
step "decorated $shot"
"$check" ornament "$shot" "$assets" 480 300 || die "no ornament on the tree"

step "outside"
tapObject sceneOutside
# The snow has fallen into the sky once the picture shows it.
waitFor outside 'shown sceneInside && "$check" snow "$shot" "$assets" >"$work/snow.txt"'
cat "$work/snow.txt"
step "outside $shot"

step "home"
# The mix check wants several seconds of the song before home: on a quick run the steps above
# take less, so wait for them by the program's clock.
waitFor songPlays 'sceneIs song3Scene && [ "$ms" -gt $((onMs + 7000)) ]'
homeMix=$mixAt
tapObject homeButton
waitFor back 'sceneIs menuScene && ! locate itemBox'
backMix=$mixAt backMs=$ms
step "menu again $shot"
"$check" menu "$shot" "$menu" || die "the menu is not back"
# Let the scene sound (a harp run of about 1.6 s) and the two seconds after it reach the mix
# before the app ends, by the program's own clock.
waitFor menuAgain 'sceneIs menuScene && [ "$ms" -gt $((backMs + 4500)) ]'

# The back key twice in the menu ends the app, which closes the captured mix.
xdotool key --window "$window" Escape Escape
for _ in $(seq 300); do kill -0 "$appPid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$appPid" 2>/dev/null && die "the app did not end on the back key twice"
wait "$appPid"
status=$?
appPid=""
[ "$status" -eq 0 ] || die "the app ended with status $status"
[ -s "$mix" ] || die "no captured mix"
"$check" audio "$mix" "$assets" "$tapMix" "$onMix" "$homeMix" "$backMix" || die "the mix does not match the tour"
step "passed"
