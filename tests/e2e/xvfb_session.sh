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

display=""
for n in $(seq "$1" "$2"); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || die "no free X display number"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
appPid=""
cleanup() {
  [ -n "$appPid" ] && kill "$appPid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
