#!/usr/bin/env bash
# The parents tour in a real window: start tinselhop under Xvfb, hold the Parents button until
# the overlay opens, press Contact Us (the mail link must be logged), close the overlay, press
# Escape twice: the program must end with status 0. The menu and overlay screenshots (the
# simulator's "s" key, which writes the display tree beside each one) are checked against the
# trees by e2e_check.
#   parents_tour.sh TINSELHOP E2E_CHECK ASSET_DIR WORK_DIR
set -u
app=$1 check=$2 assets=$3 work=$4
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

# Waits until a new screenshot (PNG + tree) is written after the "s" key; prints its stem.
shoot() {
  local before after
  before=$(ls "$docs"/*.json 2>/dev/null | grep -v gamedata | wc -l)
  xdotool key --window "$window" s
  for _ in $(seq 50); do
    after=$(ls "$docs"/*.json 2>/dev/null | grep -v gamedata | wc -l)
    [ "$after" -gt "$before" ] && break
    sleep 0.1
  done
  ls -t "$docs"/*.json | grep -v gamedata | head -1 | sed 's/\.json$//'
}
# Window pixel of an object's centre, read from a tree.
where() { "$check" locate "$1.json" "$2"; }

# The menu: the Parents button slides in 1000 ms after the menu shows, over 600 ms.
sleep 3
menu=$(shoot)
[ -f "$menu.png" ] || die "no menu screenshot"
step "menu screenshot $menu.png"
"$check" menu "$menu.png" "$menu.json" "$assets" || die "the menu screenshot does not match its tree"

read -r px py <<<"$(where "$menu" parentsButton)" || die "no Parents button in the tree"
step "holding Parents at $px,$py"
xdotool mousemove --window "$window" "$px" "$py" mousedown 1
sleep 2.3
xdotool mouseup 1
sleep 0.8
overlay=$(shoot)
[ "$overlay" != "$menu" ] || die "no overlay screenshot"
step "overlay screenshot $overlay.png"
"$check" overlay "$overlay.png" "$overlay.json" "$menu.png" || die "the overlay screenshot does not match its tree"

read -r cx cy <<<"$(where "$overlay" contactButtonPicture)" || die "no Contact Us in the tree"
xdotool mousemove --window "$window" "$cx" "$cy" click 1
for _ in $(seq 30); do grep -q "open url: mailto:" "$log" && break; sleep 0.1; done
grep -q "open url: mailto:hello@snowdropstudio.com?subject=Tinselhop%20on%20Google%20%281.0.0%20" "$log" ||
  die "Contact Us did not log the mail link"
step "mail link logged"

read -r kx ky <<<"$(where "$overlay" closeButton)" || die "no close button in the tree"
xdotool mousemove --window "$window" "$kx" "$ky" click 1
sleep 0.8
xdotool key --window "$window" Escape
sleep 0.15
xdotool key --window "$window" Escape

status=""
for _ in $(seq 50); do
  if ! kill -0 "$appPid" 2>/dev/null; then wait "$appPid"; status=$?; break; fi
  sleep 0.1
done
[ -n "$status" ] || die "the app did not end after Escape twice"
appPid=""
[ "$status" -eq 0 ] || die "the app ended with status $status"
grep -q "exit requested" "$log" || die "no exit request in the log"
step "ended with status 0"
