# Sourced by the measure scripts: a private X display (Xvfb, 1280 x 800) with a window manager
# (openbox), so that the program's window is mapped, decorated and focused as on a desktop.
#   makeScratch PREFIX             sets `work` to a new folder /tmp/PREFIX.XXXXXX and `pids` to
#                                  none; on exit, what is in `pids` is ended and the folder removed
#   startPrivateDisplay WORK_DIR   sets DISPLAY and appends the servers' ids to the array `pids` As in the tours (tests/e2e/xvfb_session.sh), a
# number is claimed by starting the server on it (it says when it listens, or ends when the number
# is taken), and the window manager is waited for until it has taken the screen, not for a time:
# a window mapped while it still starts can stay unmapped.
makeScratch() {
  work=$(mktemp -d "/tmp/$1.XXXXXX")
  pids=()
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT
}

startPrivateDisplay() {
  local work=$1 n xvfb check display=
  for n in $(seq 400 440); do
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    rm -f "$work/displayfd"
    Xvfb ":$n" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    until [ -s "$work/displayfd" ] || ! kill -0 "$xvfb" 2>/dev/null; do sleep 0.05; done
    if [ "$(cat "$work/displayfd" 2>/dev/null)" = "$n" ]; then display=":$n"; break; fi
    wait "$xvfb" 2>/dev/null
  done
  [ -n "$display" ] || { echo "no X display of :400-:440 could be started" >&2; return 1; }
  pids+=("$xvfb")
  export DISPLAY=$display
  HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 300); do
    check=$(xprop -root -notype 32x ' $0\n' _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{print $2}')
    [ -n "$check" ] && [ "$(xprop -id "$check" -notype 32x ' $0\n' _NET_SUPPORTING_WM_CHECK 2>/dev/null |
      awk '{print $2}')" = "$check" ] && return 0
    sleep 0.1
  done
  echo "the window manager did not take the screen: $(cat "$work/wm.log")" >&2
  return 1
}
