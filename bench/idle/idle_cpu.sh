#!/usr/bin/env bash
# What Tinselhop costs when nobody plays: its share of one CPU core while the menu sits idle in a
# 1136 x 640 window, and while the window is minimised, each measured over a span of seconds
# from the process's own CPU time (/proc/PID/stat), after the menu has settled; and the wake-ups
# a second of its busiest threads over the idle span (voluntary context switches in /proc).
#   bench/idle/idle_cpu.sh [TINSELHOP] [ASSET_DIR] [SECONDS]
# Runs under a private Xvfb with a window manager (openbox) unless DISPLAY is set and
# IDLE_CPU_USE_DISPLAY=1, which measures on the real desktop instead. Prints one line per case.
# Sourced (bench/light/compare.sh), it only defines measureIdle.

# One launch on the current DISPLAY, its lines on stdout: the idle menu's share, the stream
# worker's wake-ups a second ("tinsel-streams"), the busiest five threads (the main one marked
# "(main)"), the minimised share. Its log and saved data go to WORK_DIR/NAME.log, WORK_DIR/NAME.data.
#   measureIdle TINSELHOP ASSET_DIR SECONDS WORK_DIR NAME
measureIdle() {
  local app=$1 assets=$2 seconds=$3 work=$4 name=$5 pid window
  XDG_DATA_HOME=$work/$name.data SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} TINSEL_LOG_PRESENTS=1 \
    "$app" --window 1136x640 --assets "$assets" >"$work/$name.log" 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Tinselhop$' | head -1)
  if [ -z "$window" ]; then
    echo "idle_cpu: no window appeared"; cat "$work/$name.log"
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    return 1
  fi
  local ticksPerSecond
  ticksPerSecond=$(getconf CLK_TCK)
  cpuTicks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  # Share of one core over $1 seconds, in per cent.
  share() {
    local t0 t1 s0 s1
    t0=$(cpuTicks); s0=$(date +%s.%N)
    sleep "$1"
    t1=$(cpuTicks); s1=$(date +%s.%N)
    awk -v t="$((t1 - t0))" -v hz="$ticksPerSecond" -v span="$(echo "$s1 - $s0" | bc)" \
      'BEGIN { printf "%.1f\n", 100 * t / hz / span }'
  }
  # Each thread's voluntary context switches (its wake-ups from sleep), one "TID NAME COUNT" line each.
  wakeUps() {
    local task tid comm
    for task in /proc/$pid/task/*; do
      tid=${task##*/}
      comm=$(tr ' ' _ <"$task/comm")
      [ "$tid" = "$pid" ] && comm="$comm(main)"
      echo "$tid $comm $(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")"
    done 2>/dev/null
  }

  # Until the line $1 is in the log (the program reports it); fails when the program ended first
  # or, as a guard against a hung one only, after a minute.
  untilLogged() {
    local polls=0
    until grep -q "$1" "$work/$name.log"; do
      if ! kill -0 "$pid" 2>/dev/null || [ $((polls += 1)) -ge 1200 ]; then
        echo "idle_cpu: no \"$1\" from the program; its log:"; cat "$work/$name.log"; return 1
      fi
      sleep 0.05
    done
  }
  # From the menu's first frame (from the window's, in a build that does not report its frames):
  # the signs drop in and swing out, the parents' button slides in.
  if grep -q TINSEL_LOG_PRESENTS "$app" && ! untilLogged "presented: menuScene"; then
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    return 1
  fi
  sleep "${IDLE_SETTLE_SECONDS:-5}"
  local s0 s1
  wakeUps >"$work/$name.wake0"
  s0=$(date +%s.%N)
  echo "menu idle, window 1136x640 ($(nproc) cores, ${seconds} s): $(share "$seconds") % of one core"
  wakeUps >"$work/$name.wake1"
  s1=$(date +%s.%N)
  # Wake-ups a second of each thread over the same span: the music's stream worker
  # ("tinsel-streams"), then the busiest five.
  awk -v span="$(echo "$s1 - $s0" | bc)" 'NR == FNR { before[$1] = $3; next }
    ($1 in before) { printf "%s %.1f\n", $2, ($3 - before[$1]) / span }' "$work/$name.wake0" "$work/$name.wake1" |
    sort -k2 -n -r >"$work/$name.wakes"
  perSecond() { awk '{ printf "  %-16s %s wake-ups/s\n", $1, $2 }'; }
  grep '^tinsel-streams ' "$work/$name.wakes" | perSecond | grep . || echo "  (no thread named tinsel-streams)"
  head -5 "$work/$name.wakes" | perSecond
  xdotool windowminimize --sync "$window" 2>/dev/null || xdotool windowunmap --sync "$window"
  untilLogged "window hidden: paused" || echo "idle_cpu: measured minimised all the same"
  echo "minimised (${seconds} s): $(share "$seconds") % of one core"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
app=${1:-$root/build/tinselhop}
assets=${2:-$root/build/assets}
seconds=${3:-30}

# shellcheck source=../lib/private_display.sh
. "$here/../lib/private_display.sh"
makeScratch tinselhop-idle
if [ "${IDLE_CPU_USE_DISPLAY:-0}" != 1 ]; then
  startPrivateDisplay "$work" || exit 1
fi
measureIdle "$app" "$assets" "$seconds" "$work" app
