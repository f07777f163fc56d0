# Sourced by the end-to-end tours: a private X display under Xvfb for one run, the log helpers,
# and the clean-up that ends the program, the window manager and the display when the tour exits.
#   . xvfb_session.sh FIRST_DISPLAY LAST_DISPLAY
# Expects $work (the run's folder) and $log (the program's log); $xvfbScreen, when set, is the
# screen's WIDTHxHEIGHTxDEPTH (1280x800x24 otherwise). Sets $display, $xvfb, DISPLAY,
# XDG_DATA_HOME (under $work) and the dummy audio driver. A tour sets $appPid once it has started
# the program, so that the clean-up ends it too.
#
# A display number is claimed by starting the server on it, never by looking for a free one first:
# tours of several suites run at once on one machine, and between a look and a start another
# server may take the number (this tour would then talk to that one). The server itself says when
# it listens (-displayfd writes the number once it takes connections) or ends at once when the
# number is taken, and the next number of the tour's own range is tried.
step() { echo "e2e: $*"; }
die() {
  echo "e2e: FAILED: $*"
  echo "--- app log ---"; cat "$log" 2>/dev/null
  exit 1
}

appPid="" wm="" xvfb="" display=""
cleanup() {
  [ -n "$appPid" ] && kill "$appPid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

for n in $(seq "$1" "$2"); do
  # A number whose socket is there belongs to a running server (or to one that died without
  # clearing it up): skip it rather than start a server that can only fail.
  [ -e "/tmp/.X11-unix/X$n" ] && continue
  rm -f "$work/displayfd"
  Xvfb ":$n" -displayfd 3 -screen 0 "${xvfbScreen:-1280x800x24}" -nolisten tcp \
    3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  until [ -s "$work/displayfd" ] || ! kill -0 "$xvfb" 2>/dev/null; do sleep 0.05; done
  if [ "$(cat "$work/displayfd" 2>/dev/null)" = "$n" ]; then display=":$n"; break; fi
  wait "$xvfb" 2>/dev/null
  xvfb=""
done
[ -n "$display" ] || die "no X display of $1 to $2 could be started ($(tail -3 "$work/xvfb.log" 2>/dev/null))"
export DISPLAY=$display XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

# Starts openbox and returns once it has taken the screen: the root window's
# _NET_SUPPORTING_WM_CHECK names its check window, which names itself. A window mapped while the
# manager is still starting up can be left unmapped for good, so a tour starts the program after.
startWindowManager() {
  HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm=$!
  local check
  for _ in $(seq 1200); do
    check=$(xprop -root -notype 32x ' $0\n' _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{print $2}')
    [ -n "$check" ] && [ "$(xprop -id "$check" -notype 32x ' $0\n' _NET_SUPPORTING_WM_CHECK 2>/dev/null |
      awk '{print $2}')" = "$check" ] && return 0
    kill -0 "$wm" 2>/dev/null || die "the window manager ended: $(cat "$work/wm.log") (the server on $display: $(
      kill -0 "$xvfb" 2>/dev/null && echo running || echo ended), $(xdpyinfo 2>&1 | head -1); $(ls -l /tmp/.X11-unix; cat /proc/net/unix | grep -a X11))"
    sleep 0.1
  done
  die "the window manager did not take the screen"
}

# Sets $window to the program's own window ($appPid's) once the window manager (or the server)
# shows it, or returns 1 with $windowProblem saying why; SDL may make a hidden helper window of
# the same name first.
waitForWindow() {
  local w
  window="" windowProblem=""
  for _ in $(seq 1200); do
    for w in $(xdotool search --name '^Tinselhop$' 2>/dev/null); do
      xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $appPid$" &&
        xwininfo -id "$w" 2>/dev/null | grep -q "IsViewable" && { window=$w; return 0; }
    done
    kill -0 "$appPid" 2>/dev/null || { windowProblem="the program ended before its window showed"; return 1; }
    sleep 0.1
  done
  windowProblem="no window of the program showed (windows of that name: $(xdotool search --name '^Tinselhop$' 2>&1 |
    tr '\n' ' '))"
  return 1
}
