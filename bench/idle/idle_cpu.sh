#!/usr/bin/env bash
# What Tinselhop costs when nobody plays: its share of one CPU core while the menu sits idle in a
# 1136 x 640 window, and while the window is minimised, each measured over a span of seconds
# from the process's own CPU time (/proc/PID/stat), after the menu has settled.
#   bench/idle/idle_cpu.sh [TINSELHOP] [ASSET_DIR] [SECONDS]
# Runs under a private Xvfb with a window manager (openbox) unless DISPLAY is set and
# IDLE_CPU_USE_DISPLAY=1, which measures on the real desktop instead. Prints one line per case.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
app=${1:-$root/build/tinselhop}
assets=${2:-$root/build/assets}
seconds=${3:-30}
work=$(mktemp -d /tmp/tinselhop-idle.XXXXXX)
log=$work/app.log
mkdir -p "$work/data"

if [ "${IDLE_CPU_USE_DISPLAY:-0}" != 1 ]; then
  . "$root/tests/e2e/xvfb_session.sh" 400 440
  startWindowManager
else
  cleanup() { [ -n "${appPid:-}" ] && kill "$appPid" 2>/dev/null; wait 2>/dev/null; }
  export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  waitForWindow() {
    window=$(timeout 20 xdotool search --sync --pid "$appPid" --name '^Tinselhop$' | head -1)
    windowProblem="no window appeared"
    [ -n "$window" ]
  }
fi
trap 'cleanup; rm -rf "$work"' EXIT

"$app" --window 1136x640 --assets "$assets" >"$log" 2>&1 &
appPid=$!
pid=$appPid
waitForWindow || { echo "idle_cpu: $windowProblem"; cat "$log"; exit 1; }

ticksPerSecond=$(getconf CLK_TCK)
cpuTicks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Share of one core over $1 seconds, in per cent.
share() {
  local t0 t1 s0 s1
  t0=$(cpuTicks); s0=$(date +%s.%N)
  sleep "$1"
  t1=$(cpuTicks); s1=$(date +%s.%N)
  echo "scale=1; 100 * ($t1 - $t0) / $ticksPerSecond / ($s1 - $s0)" | bc
}

sleep 6  # loading, the signs' slide-in and swing settle
echo "menu idle, window 1136x640 ($(nproc) cores, ${seconds} s): $(share "$seconds") % of one core"
xdotool windowminimize --sync "$window" 2>/dev/null || xdotool windowunmap --sync "$window"
sleep 1
echo "minimised (${seconds} s): $(share "$seconds") % of one core"
grep -q "window hidden: paused" "$log" || echo "idle_cpu: the app did not log its pause"
