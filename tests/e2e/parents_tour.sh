#!/usr/bin/env bash
# The parents tour in a real window: start tinselhop under Xvfb, hold the Parents button until
# the overlay opens, press Contact Us (the mail link must be logged), close the overlay, press
# Escape twice: the program must end with status 0. Every step waits for what the display tree
# (written beside each screenshot by the simulator's "s" key) or the log says has happened, never
# for a fixed time. The menu and overlay screenshots are checked against their trees by e2e_check.
#   parents_tour.sh TINSELHOP E2E_CHECK ASSET_DIR WORK_DIR
set -u
app=$1 treeCheck=$2 assets=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data"
log=$work/app.log
. "$(dirname "$0")/xvfb_session.sh" 90 140
"$app" --simulator --log-links-only --window 1136x640 --assets "$assets" >"$log" 2>&1 &
appPid=$!
docs=$work/data/tinselhop

window=$(timeout 20 xdotool search --sync --name '^Tinselhop$' | head -1)
[ -n "$window" ] || die "no window appeared"
xdotool windowfocus --sync "$window" 2>/dev/null || true
step "window $window"
. "$(dirname "$0")/display_tree.sh"
# Waits (for at most a minute) until the log has a line matching $1.
waitForLog() {
  for _ in $(seq 600); do grep -q "$1" "$log" && return 0; sleep 0.1; done
  die "the log never said $1"
}

# The menu: the Parents button slides in 1000 ms after the menu shows, over 600 ms.
waitFor menu 'sceneIs menuScene && locate parentsButton'
firstMenuMs=$ms
waitFor menu 'sceneIs menuScene && [ "$ms" -gt $((firstMenuMs + 2000)) ] && holdsStill parentsButton'
menu=$work/first-menu
cp "$shot" "$menu.png" && cp "$tree" "$menu.json"
step "menu screenshot $menu.png"
"$treeCheck" menu "$menu.png" "$menu.json" "$assets" || die "the menu screenshot does not match its tree"

step "holding Parents at $x,$y"
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
# The dots fill in 1.5 s; the overlay opens a quarter of a second after the chime.
waitFor opening 'overlayIs parentsOverlay'
xdotool mouseup 1
# Its buttons take touches once the 400 ms fade-in has ended.
waitFor overlay 'overlayIs parentsOverlay && shown closeButton && shown contactButtonPicture'
overlay=$work/overlay
cp "$shot" "$overlay.png" && cp "$tree" "$overlay.json"
step "overlay screenshot $overlay.png"
"$treeCheck" overlay "$overlay.png" "$overlay.json" "$menu.png" || die "the overlay screenshot does not match its tree"

tapObject contactButtonPicture
waitForLog "open url: mailto:"
grep -q "open url: mailto:hello@snowdropstudio.com?subject=Tinselhop%20on%20Google%20%281.0.0%20" "$log" ||
  die "Contact Us did not log the mail link"
step "mail link logged"

tapObject closeButton
# Gone: the menu has its back key again (overlayEnded).
waitFor closed 'overlayIs -'
xdotool key --window "$window" Escape Escape

status=""
for _ in $(seq 300); do
  if ! kill -0 "$appPid" 2>/dev/null; then wait "$appPid"; status=$?; break; fi
  sleep 0.1
done
[ -n "$status" ] || die "the app did not end after Escape twice"
appPid=""
[ "$status" -eq 0 ] || die "the app ended with status $status"
grep -q "exit requested" "$log" || die "no exit request in the log"
step "ended with status 0"
