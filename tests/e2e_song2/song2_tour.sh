#!/usr/bin/env bash
# Song 2 in a real window: start tinselhop under Xvfb with the mix captured, tap sign 2, wait for
# the band, stop the song, choose the piano, play a short tune with one finger, press home.
# Screenshots (the simulator's "s" key) and the captured mix are checked by e2e_song2_check: the
# tune's notes must be heard with their pitches in the order they were played.
#   song2_tour.sh TINSELHOP CHECK ASSET_DIR WORK_DIR
set -u
app=$1 check=$2 assets=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data"
log=$work/app.log
. "$(dirname "$0")/../e2e/xvfb_session.sh" 291 340
mix=$work/mix.wav
start=$(date +%s.%N)
"$app" --simulator --window 1136x640 --assets "$assets" --capture-audio "$mix" >"$log" 2>&1 &
appPid=$!
# Seconds since the program started, for the audio check's span.
now() { echo "$(date +%s.%N) - $start" | bc; }
docs=$work/data/tinselhop

window=$(timeout 20 xdotool search --sync --name '^Tinselhop$' | head -1)
[ -n "$window" ] || die "no window appeared"
step "window $window"

. "$(dirname "$0")/../e2e/screenshots.sh"
# Shoots until CHECK ARGS... holds for the shot (given as the check's second argument), for up to
# ten tries a second apart: a busy machine may draw the scene later than the script expects.
shootUntil() {
  local what=$1 shot
  shift
  for _ in $(seq 10); do
    shot=$(shoot)
    if "$check" "$what" "$shot" "$@" >"$work/check.txt"; then
      cat "$work/check.txt"
      echo "$shot" >"$work/last-shot"
      return 0
    fi
    sleep 1
  done
  cat "$work/check.txt"
  return 1
}
# The window shows the 960 × 640 content area 88 pixels in from its left edge, one pixel a unit.
px() { echo $(( $1 + 88 )); }
tapAt() { xdotool mousemove --window "$window" "$(px "$1")" "$2" click 1; }

# The menu takes touches 1200 ms after it shows.
sleep 3
menu=$(shoot)
[ -f "$menu" ] || die "no menu screenshot"
step "menu $menu"

step "tap sign 2"
tapAt 720 170
# 1600 ms to the slide, 500 ms of slide, 2500 ms of the strip gliding back to its start.
sleep 5
shootUntil band "$assets" angel || die "the band with the angel is not on screen"
step "song 2 $(cat "$work/last-shot")"

step "stop the song, choose the piano"
tapAt 1010 35
stopTime=$(now)
sleep 0.5
tapAt 862 591
sleep 1.5
shootUntil band "$assets" piano || die "the piano is not on stage"
step "piano $(cat "$work/last-shot")"
# The pictures stand in place a few frames before the drop has ended and the notes answer.
sleep 1

tune="5 3 8 1 6"
step "play $tune"
for n in $tune; do
  read -r x y < <("$check" where piano "$n")
  tapAt "$x" "$y"
  sleep 0.8
done
sleep 1
# The last note has faded (a quarter of a second after its tap) well before this moment.
lastNote=$(echo "$(now) - 0.6" | bc)

step "home"
tapAt -56 32
sleep 1.5
shootUntil menu "$menu" || die "the menu is not back"
step "menu again $(cat "$work/last-shot")"
sleep 2

# The back key twice in the menu ends the app, which closes the captured mix.
xdotool key --window "$window" Escape Escape
for _ in $(seq 50); do kill -0 "$appPid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$appPid" 2>/dev/null && die "the app did not end on the back key twice"
wait "$appPid"
status=$?
appPid=""
[ "$status" -eq 0 ] || die "the app ended with status $status"
[ -s "$mix" ] || die "no captured mix"
# shellcheck disable=SC2086
"$check" tune "$mix" "$assets" "$stopTime" "$lastNote" piano $tune || die "the tune heard is not the tune played"
step "passed"
