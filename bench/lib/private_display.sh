# Sourced by the measure scripts: a private X display (Xvfb, 1280 x 800) with a window manager
# (openbox), so that the program's window is mapped, decorated and focused as on a desktop.
#   startPrivateDisplay WORK_DIR   sets DISPLAY and appends the servers' ids to the array `pids`
# Callers kill what is in `pids` when they end.
startPrivateDisplay() {
  local work=$1 n display=
  for n in $(seq 400 440); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
  done
  [ -n "$display" ] || { echo "no free display number in :400-:440" >&2; return 1; }
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  pids+=($!)
  sleep 1
}
