# Sourced by the end-to-end tours: a private X display under Xvfb for one run, the log helpers,
# and the clean-up that ends the program and the display when the tour exits.
#   . xvfb_session.sh FIRST_DISPLAY LAST_DISPLAY
# Expects $work (the run's folder) and $log (the program's log); sets $display, $xvfb, DISPLAY,
# XDG_DATA_HOME (under $work) and the dummy audio driver. A tour sets $appPid once it has started
# the program, so that the clean-up ends it too. Tours take display numbers from their own ranges,
# so that two of them never meet even when run side by side.
step() { echo "e2e: $*"; }
die() {
  echo "e2e: FAILED: $*"
  echo "--- app log ---"; cat "$log" 2>/dev/null
  exit 1
}

display="" xvfb="" appPid=""
cleanup() {
  [ -n "$appPid" ] && kill "$appPid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
# A number that looks free may be taken at the same moment by a tour of another checkout: when
# that Xvfb wins, this one ends at once, and the next number is tried.
for n in $(seq "$1" "$2"); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb" 2>/dev/null || break
    DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1 && display=":$n" && break
    sleep 0.1
  done
  [ -n "$display" ] && break
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  xvfb=""
done
[ -n "$display" ] || die "no X display could be started"
export DISPLAY=$display

export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
