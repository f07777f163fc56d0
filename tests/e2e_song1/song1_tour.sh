#!/usr/bin/env bash
# Song 1 in a real window: start tinselhop under Xvfb with the mix captured, tap sign 1, choose
# five parts, finish the snowman, hold the zoom-in button, finish placing, tap the snowman, go
# home. Every step waits for what the app shows (the display tree the simulator writes beside each
# screenshot), never for a fixed time, so a busy machine only makes the tour slower. The
# screenshots and the captured mix are checked by e2e_song1_check.
#   song1_tour.sh TINSELHOP CHECK ASSET_DIR WORK_DIR
set -u
app=$1 check=$2 assets=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data"
log=$work/app.log
. "$(dirname "$0")/../e2e/xvfb_session.sh" 241 290
mix=$work/mix.wav
"$app" --simulator --window 1136x640 --assets "$assets" --capture-audio "$mix" >"$log" 2>&1 &
appPid=$!
docs=$work/data/tinselhop

window=$(timeout 20 xdotool search --sync --name '^Tinselhop$' | head -1)
[ -n "$window" ] || die "no window appeared"
step "window $window"

# Presses "s" and waits for the new screenshot and its display tree; sets $shot and $tree.
shoot() {
  local before after size=-1
  before=$(ls "$docs"/*.json 2>/dev/null | wc -l)
  xdotool key --window "$window" s
  for _ in $(seq 100); do
    after=$(ls "$docs"/*.json 2>/dev/null | wc -l)
    [ "$after" -gt "$before" ] && break
    sleep 0.1
  done
  tree=$(ls -t "$docs"/*.json 2>/dev/null | head -1)
  shot=${tree%.json}.png
  [ -f "$shot" ] || die "no screenshot"
  # The tree is written whole after the picture: both are complete once it shows.
  cp "$shot" "$work/$1.png"
  cp "$tree" "$work/$1.json"
  shot=$work/$1.png tree=$work/$1.json
}
# Looks an object up in the last tree: sets $x $y (window pixels), $alpha, $height, $scale, $anim.
locate() {
  local found
  found=$("$check" find "$tree" "$1") || return 1
  read -r x y alpha height scale anim <<<"$found"
}
# Takes screenshots (named $1) until the shell condition $2 holds, for at most a minute.
waitFor() {
  local name=$1 cond=$2
  for _ in $(seq 120); do
    shoot "$name"
    eval "$cond" && return 0
    sleep 0.3
  done
  die "waited in vain for $name: $cond"
}
# The last tree's scene, the program's ms, the mix's length in seconds and its stream underruns.
scene() { read -r sceneName ms mixAt underruns < <("$check" state "$tree"); [ "$sceneName" = "$1" ]; }
shown() { locate "$1" && awk -v a="$alpha" 'BEGIN { exit !(a > 0.999) }'; }
tap() { locate "$1" || die "no $1 to tap"; xdotool mousemove --window "$window" "$x" "$y" click 1; }

# The menu takes touches 1200 ms after it shows: wait for two seconds of it by the program's clock.
waitFor menu 'scene menuScene && locate sign1'
firstMenuMs=$ms
waitFor menu 'scene menuScene && [ "$ms" -gt $((firstMenuMs + 2000)) ]'
menuShot=$shot
step "menu $menuShot"

step "tap sign 1"
tap sign1
tapMix=$mixAt
# On screen, the snowman risen, the picker faded in and the lists back at their tops.
waitFor song1 'scene song1Scene && shown GameUIGroup && locate category-body && [ "$y" -le 163 ] && [ "$y" -ge 161 ]'
onMix=$mixAt
step "song 1 $shot"
"$check" scene "$shot" "$tree" "$assets" || die "song 1 is not on screen"

step "choose five parts"
# Each part tapped stands in its list's visible part: the first three of a column show at once.
for part in eyes3 category-body body2 category-nose nose2 categoryListDown category-mouth mouth2 category-hat hat2; do
  shoot "choosing"
  tap "$part"
  # The arrow scrolls the categories over 400 ms: wait for the list to rest.
  [ "$part" = categoryListDown ] && waitFor choosing 'locate category-hat && [ "$y" -lt 500 ]' && sleep 0.5
done
waitFor dressed 'shown pickerDoneButton'
step "dressed $shot"

step "finish"
tap pickerDoneButton
waitFor placing 'shown zoomInButton && locate snowman && [ "$scale" = 0.5 ]'
placedHeight=$height
step "placing $shot"

step "zoom in"
locate zoomInButton
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
sleep 1
xdotool mouseup 1
waitFor zoomed 'locate snowman && awk -v h="$height" -v p="$placedHeight" "BEGIN { exit !(h > p * 1.08) }"'
step "zoomed $shot (height $placedHeight -> $height)"

step "finish placing"
tap finishButton
waitFor freeplay 'shown newButton'
step "free play $shot"
"$check" snow "$shot" "$tree" "$assets" || die "no snow over the landscape"

step "tap the snowman"
action=0
for attempt in 1 2 3; do
  # Taps on the snowman's middle while it idles; a busy machine may stretch a click into a drag.
  waitFor idle 'scene song1Scene && locate snowman && [ "${anim#idle}" != "$anim" ]'
  idleMix=$mixAt
  xdotool mousemove --window "$window" "$x" "$y" click 1
  shoot tapped
  scene song1Scene
  tappedMix=$mixAt
  locate snowman
  if [ "${anim#action}" != "$anim" ]; then action=${anim#action}; break; fi
done
[ "$action" -gt 0 ] || die "the snowman never performed"
step "action $action $shot"
# The action plays out with its sound before the tour leaves.
waitFor acted 'scene song1Scene && locate snowman && [ "${anim#idle}" != "$anim" ]'
actedMix=$mixAt

step "home"
tap homeButton
waitFor back 'scene menuScene && ! locate TopUIGroup'
"$check" menu "$shot" "$menuShot" || die "the menu is not back"
backMs=$ms backMix=$mixAt
# Let the scene sound and the two seconds after it reach the mix before the app ends, by the
# program's own clock.
waitFor menuAgain 'scene menuScene && [ "$ms" -gt $((backMs + 4500)) ]'
finalUnderruns=$underruns

# The back key twice in the menu ends the app, which closes the captured mix.
xdotool key --window "$window" Escape Escape
for _ in $(seq 100); do kill -0 "$appPid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$appPid" 2>/dev/null && die "the app did not end on the back key twice"
wait "$appPid"
status=$?
appPid=""
[ "$status" -eq 0 ] || die "the app ended with status $status"
[ -s "$mix" ] || die "no captured mix"
"$check" audio "$mix" "$assets" "$tapMix" "$onMix" "$idleMix" "$tappedMix" "$action" "$actedMix" "$backMix" \
  "$finalUnderruns" || die "the mix does not match the tour"
step "passed"
