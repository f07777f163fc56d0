#!/usr/bin/env bash
# The window tour: the real program in a real window under Xvfb with a window manager. The window
# carries the app's class and icon; resized to 960 x 720 during song 3 and made fullscreen with
# F11, the window's own pixels (read back from the X server with xwd) show home and stop inside
# it, drawn where the app says they are, with black bars; a click on home where it is drawn leaves
# the song. Minimised, the app pauses and uses next to no CPU; restored, it goes on. Every wait is
# for something to happen (a screenshot's tree, a log line), never for a length of time.
#   window_tour.sh TINSELHOP WINDOW_CHECK ASSET_DIR WORK_DIR
set -u
app=$1 check=$2 assets=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data"
log=$work/app.log
xvfbScreen=1920x1200x24
. "$(dirname "$0")/../e2e/xvfb_session.sh" 341 390
export HOME=$work
# A window manager: fullscreen and minimising are its work.
startWindowManager

"$app" --simulator --log-links-only --window 1136x640 --assets "$assets" >"$log" 2>&1 &
appPid=$!
docs=$work/data/tinselhop
waitForWindow || die "$windowProblem"
step "window $window"

# The icon follows the window's creation: wait for it to be set.
hasIcon() { xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null | grep -q "^_NET_WM_ICON = 256, 256,"; }
for _ in $(seq 200); do hasIcon && break; sleep 0.05; done
hasIcon || die "the window has no 256 x 256 icon"
xprop -id "$window" WM_CLASS | grep -q '"com.snowdropstudio.tinselhop", "com.snowdropstudio.tinselhop"' ||
  die "the window's class is $(xprop -id "$window" WM_CLASS)"
step "class and icon set"

# A fresh screenshot (PNG + tree) from the simulator's "s" key; prints its stem.
shoot() {
  local before after
  before=$(ls "$docs"/*.json 2>/dev/null | grep -vc gamedata)
  xdotool key --window "$window" s
  for _ in $(seq 200); do
    after=$(ls "$docs"/*.json 2>/dev/null | grep -vc gamedata)
    [ "$after" -gt "$before" ] && break
    sleep 0.05
  done
  ls -t "$docs"/*.json | grep -v gamedata | head -1 | sed 's/\.json$//'
}
# Shoots until the tree says `condition` (a shell test on $scene $width $height and `shown NAME`).
shown() { "$check" locate "$shot.json" "$1" >/dev/null 2>&1; }
opaque() { "$check" opaque "$shot.json" "$1"; }
waitFor() {
  local what=$1 tries=${2:-200}
  for _ in $(seq "$tries"); do
    shot=$(shoot)
    [ -f "$shot.json" ] && read -r scene width height barX barY <<<"$("$check" screen "$shot.json")" &&
      eval "$what" && return 0
    sleep 0.1
  done
  return 1
}
click() {
  local x y
  read -r x y <<<"$("$check" locate "$shot.json" "$1")" || die "no $1 in the tree"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}
# The window's own pixels now, checked against the last tree for the named objects.
windowShows() {
  xwd -id "$window" -silent >"$work/window.xwd" || die "xwd"
  "$check" png "$work/window.xwd" "$shot.window.png" >/dev/null
  "$check" shows "$work/window.xwd" "$shot.json" "$@" || die "the window does not show $* where the app put them ($shot)"
}
# Into song 3 from the menu: its sign takes touches once the menu is on screen.
enterSong3() {
  waitFor '[ "$scene" = menuScene ] && shown sign3' || die "no menu with sign 3"
  for _ in $(seq 20); do
    click sign3
    # The stop button fades in a second after the song starts: wait until it is fully there.
    waitFor '[ "$scene" = song3Scene ] && opaque stopButton' 60 && return 0
  done
  die "song 3 did not open"
}

enterSong3
step "song 3 in a 1136x640 window ($shot)"
xdotool windowsize --sync "$window" 960 720
waitFor '[ "$width" = 960 ] && [ "$height" = 720 ]' || die "the app did not see the 960x720 window"
[ "$barY" -gt 40 ] || die "no bars above and below in 960x720 (bar $barY)"
windowShows homeButton stopButton sceneOutside
step "960x720: home and stop inside the window, bars of $barY pixels ($shot)"
click homeButton
waitFor '[ "$scene" = menuScene ]' || die "home, clicked where it is drawn, did not leave the song"
step "home clicked where it is drawn: back in the menu"

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key F11
waitFor '[ "$width" = 1920 ] && [ "$height" = 1200 ]' || die "F11 did not make the window fullscreen"
enterSong3
windowShows homeButton stopButton sceneOutside
step "fullscreen 1920x1200: home and stop inside the window, bars of $barY pixels ($shot)"
click stopButton
waitFor 'shown playButton' 50 || die "stop, clicked where it is drawn, did not stop the song"
step "stop clicked where it is drawn: the play button shows"
xdotool key F11
waitFor '[ "$width" = 960 ] && [ "$height" = 720 ]' || die "F11 did not give the window back"

xdotool windowminimize --sync "$window"
for _ in $(seq 200); do grep -q "window hidden: paused" "$log" && break; sleep 0.05; done
grep -q "window hidden: paused" "$log" || die "minimised, the app did not pause"
ticks() { awk '{print $14 + $15}' "/proc/$appPid/stat"; }
t0=$(ticks); sleep 2; t1=$(ticks)
used=$(( (t1 - t0) * 1000 / $(getconf CLK_TCK) ))
# Running, the app draws 60 frames a second in software here: far more than this.
[ "$used" -le 200 ] || die "minimised, the app used $used ms of CPU in 2 s"
step "minimised: paused, $used ms of CPU in 2 s"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
for _ in $(seq 200); do grep -q "window shown: resumed" "$log" && break; sleep 0.05; done
grep -q "window shown: resumed" "$log" || die "restored, the app did not resume"
waitFor '[ "$scene" = song3Scene ] && shown playButton' 50 || die "restored, song 3 is not there as it was"
step "restored: song 3 goes on"

xdotool key --window "$window" Escape
waitFor '[ "$scene" = menuScene ]' || die "the back key did not leave the song"
# The back key twice in the menu ends the app, once the menu has slid in and taken the key.
status=""
for _ in $(seq 20); do
  xdotool key --window "$window" --delay 100 Escape Escape
  for _ in $(seq 40); do
    if ! kill -0 "$appPid" 2>/dev/null; then wait "$appPid"; status=$?; break 2; fi
    sleep 0.05
  done
done
[ -n "$status" ] || die "the app did not end after the back key twice"
appPid=""
[ "$status" -eq 0 ] || die "the app ended with status $status"
step "ended with status 0"
