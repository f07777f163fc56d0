#!/usr/bin/env bash
# How soon Tinselhop shows something: the time from starting the program to its first frame on
# screen (the loading picture) and to the menu's first frame, measured from outside by this
# script's clock: the program is started here, and the lines it writes when a frame reaches the
# window (TINSEL_LOG_PRESENTS=1: "presented: loadingScene", "presented: menuScene") are
# timestamped as they arrive. Several launches; prints each and the median.
#   bench/startup/first_frame.sh [TINSELHOP] [ASSET_DIR] [RUNS]
# Runs under a private Xvfb with a window manager, as a fresh launch each time (its own saved
# data). The sound device is whatever SDL finds (set SDL_AUDIODRIVER to choose one).
# Sourced (bench/light/compare.sh), it only defines launchFirstFrames and median.

# ms from $1 to the arrival of the first line matching $2 in log $3 (empty when none came).
msUntil() {
  awk -v t0="$1" -v pattern="$2" 'index($0, pattern) { printf "%.0f\n", ($1 - t0) * 1000; exit }' "$3"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# One fresh launch on the current DISPLAY: prints "FIRST_MS MENU_MS", or the log and fails when
# either frame did not come. The program is ended as soon as its menu frame is reported (its own
# --quit-after is only the guard against one that never gets there). Its log and saved data go to
# WORK_DIR/NAME.log, WORK_DIR/NAME.data.
#   launchFirstFrames TINSELHOP ASSET_DIR WORK_DIR NAME
launchFirstFrames() {
  local app=$1 assets=$2 work=$3 name=$4 t0 first menu pid line status
  local log=$work/$name.log lines=$work/$name.lines
  rm -f "$lines" && mkfifo "$lines" || return 1
  t0=$EPOCHREALTIME
  XDG_DATA_HOME=$work/$name.data TINSEL_LOG_PRESENTS=1 \
    "$app" --window 1136x640 --assets "$assets" --quit-after 60000 >"$lines" 2>&1 &
  pid=$!
  while IFS= read -r line; do
    printf '%s %s\n' "$EPOCHREALTIME" "$line"
    case $line in *"presented: menuScene"*) kill "$pid" 2>/dev/null ;; esac
  done <"$lines" >"$log"
  wait "$pid" 2>/dev/null
  status=$?
  rm -f "$lines"
  first=$(msUntil "$t0" "presented: loadingScene" "$log")
  menu=$(msUntil "$t0" "presented: menuScene" "$log")
  if [ -z "$first" ] || [ -z "$menu" ]; then
    # The status tells a crash (128 + its signal) from a program that ended by itself.
    echo "first_frame: launch $name showed no loading or menu frame (exit status $status); its log:" >&2
    cat "$log" >&2
    return 1
  fi
  echo "$first $menu"
}

[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
app=${1:-$root/build/tinselhop}
assets=${2:-$root/build/assets}
runs=${3:-9}

# shellcheck source=../lib/private_display.sh
. "$here/../lib/private_display.sh"
makeScratch tinselhop-start
startPrivateDisplay "$work" || exit 1

firsts=() menus=()
for i in $(seq "$runs"); do
  times=$(launchFirstFrames "$app" "$assets" "$work" "run$i") || exit 1
  read -r first menu <<<"$times"
  firsts+=("$first") menus+=("$menu")
done
echo "first frame on screen ($runs launches, $(nproc) cores): median $(printf '%s\n' "${firsts[@]}" | median) ms (${firsts[*]})"
echo "first menu frame: median $(printf '%s\n' "${menus[@]}" | median) ms (${menus[*]})"
