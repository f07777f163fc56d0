#!/usr/bin/env bash
# Every fast-and-light figure of a baseline build beside the current one, measured in one run and
# printed as a markdown table for the README (progress goes to stderr, the table to stdout):
#   bench/light/compare.sh [SWITCHES] BASE_BUILD NOW_BUILD
# A build folder holds `tinselhop`, `assets/` and, for the memory figures,
# `bench/entry/bench_entry` (`cmake --build BUILD --target bench_entry`).
#
# 1. Timing, under one private Xvfb with a window manager: the first frame on screen and the first
#    menu frame (bench/startup/first_frame.sh), LAUNCHES fresh launches of each build interleaved
#    launch by launch (the order swapped every round) so that the machine's load hits both alike;
#    then the idle menu's and the minimised window's share of one core and the stream worker's
#    wake-ups a second (bench/idle/idle_cpu.sh), SECONDS each, one build after the other.
# 2. Memory over menu -> song 3 -> menu round trips (bench_entry's BM_SongRoundTripMemory): the
#    heap's growth over 1000 trips of the logic alone; with headless pixels, 50 trips at 1136 x 640
#    and at tablet density 2272 x 1280, the peak and the menu's resident size after 1 and after 50.
#    These are slow (minutes) and not timing-sensitive, so all of them run side by side after the
#    timing phase, each in a process of its own (the peak is the process's).
# A figure a build cannot give (no bench_entry, a setting its bench_entry does not have) reads
# "not in this build". The machine's cores and load average are printed with the table.
#
# Switches:
#   --no-memory        skip the memory phase
#   --trips N          N round trips in every memory run instead of 50 / 1000 (a quick check;
#                      needs a bench_entry that reads BENCH_TRIPS)
#   --launches N       launches of each build for the first frames (7)
#   --seconds S        seconds of each idle span (30)
#   --base-bench PATH  the baseline's bench_entry, when it is not in BASE_BUILD
#   --now-bench PATH   the current one's, when it is not in NOW_BUILD
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../startup/first_frame.sh
. "$here/../startup/first_frame.sh"
# shellcheck source=../idle/idle_cpu.sh
. "$here/../idle/idle_cpu.sh"
# shellcheck source=../lib/private_display.sh
. "$here/../lib/private_display.sh"

usage() { sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
memory=1 trips='' launches=7 seconds=30 baseBench='' nowBench=''
while [ $# -gt 0 ]; do
  case $1 in
    --no-memory) memory=0 ;;
    --trips) trips=$2; shift ;;
    --launches) launches=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    --base-bench) baseBench=$2; shift ;;
    --now-bench) nowBench=$2; shift ;;
    -h|--help) usage ;;
    -*) echo "compare: unknown switch $1" >&2; usage ;;
    *) break ;;
  esac
  shift
done
[ $# -eq 2 ] || usage
declare -A dir bench
dir[base]=$(cd "$1" && pwd) && dir[now]=$(cd "$2" && pwd) || exit 2
bench[base]=${baseBench:-${dir[base]}/bench/entry/bench_entry}
bench[now]=${nowBench:-${dir[now]}/bench/entry/bench_entry}
for b in base now; do
  [ -x "${dir[$b]}/tinselhop" ] && [ -d "${dir[$b]}/assets" ] ||
    { echo "compare: ${dir[$b]} holds no tinselhop and assets/" >&2; exit 2; }
done

makeScratch tinselhop-light
say() { echo "compare: $*" >&2; }
loadNow() { cut -d' ' -f1-3 /proc/loadavg; }
loadStart=$(loadNow) started=$(date -u '+%Y-%m-%d %H:%M UTC')

# --- Timing -----------------------------------------------------------------------------------
startPrivateDisplay "$work" || exit 1
# A build whose program does not report its presents (TINSEL_LOG_PRESENTS) has no first frames.
declare -A firsts menus failedLaunches idleWhy
for b in base now; do
  grep -q TINSEL_LOG_PRESENTS "${dir[$b]}/tinselhop" || firsts[$b]=absent
  failedLaunches[$b]=0
done
for i in $(seq "$launches"); do
  order="base now"
  [ $((i % 2)) -eq 0 ] && order="now base"
  for b in $order; do
    [ "${firsts[$b]:-}" = absent ] && continue
    say "launch $i of $launches, $b"
    if times=$(launchFirstFrames "${dir[$b]}/tinselhop" "${dir[$b]}/assets" "$work" "$b-launch$i"); then
      read -r first menu <<<"$times"
      firsts[$b]+="$first " menus[$b]+="$menu "
    else
      failedLaunches[$b]=$((failedLaunches[$b] + 1))
    fi
  done
done
for b in base now; do
  say "idle menu and minimised, $b ($seconds s each)"
  if ! measureIdle "${dir[$b]}/tinselhop" "${dir[$b]}/assets" "$seconds" "$work" "$b-idle" >"$work/$b.idle"; then
    idleWhy[$b]=failed
    say "idle: $b failed:"
  fi
  cat "$work/$b.idle" >&2
done
loadTimed=$(loadNow)
for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
wait 2>/dev/null
pids=()

# --- Memory -----------------------------------------------------------------------------------
# Each setting: its key, bench_entry's arguments (song/pixels/trips, then the density where a
# build has it) and the trips it makes.
settings=(logic pixels pixelsTablet)
declare -A args tripsOf label
args[logic]=3/0/1000/1 args[pixels]=3/1/50/1 args[pixelsTablet]=3/1/50/2
tripsOf[logic]=1000 tripsOf[pixels]=50 tripsOf[pixelsTablet]=50
if [ -n "$trips" ]; then for s in "${settings[@]}"; do tripsOf[$s]=$trips; done; fi
label[pixels]="headless pixels 1136 x 640"
label[pixelsTablet]="headless pixels at tablet density 2272 x 1280"

# The benchmark's full name for setting $2 in build $1's bench_entry (none: it has no such run).
# A build from before the density argument names 3/1/50 what is 3/1/50/1 now.
benchName() {
  local list=$work/$1.list want=BM_SongRoundTripMemory/${args[$2]}
  [ -s "$list" ] || "${bench[$1]}" --benchmark_list_tests >"$list" 2>/dev/null
  grep -m1 -E "^$want(/|\$)" "$list" ||
    { [ "${want##*/}" = 1 ] && grep -m1 -E "^${want%/1}(/iterations|\$)" "$list"; }
}
declare -A why
if [ "$memory" = 1 ]; then
  for b in base now; do
    if [ ! -x "${bench[$b]}" ]; then
      for s in "${settings[@]}"; do why[$b.$s]="not in this build"; done
      say "$b: no bench_entry at ${bench[$b]}"
      continue
    fi
    for s in "${settings[@]}"; do
      name=$(benchName "$b" "$s")
      if [ -z "$name" ]; then why[$b.$s]="not in this build"; continue; fi
      if [ -n "$trips" ] && ! grep -q BENCH_TRIPS "${bench[$b]}"; then
        why[$b.$s]="not at $trips trips in this build (no BENCH_TRIPS)"; continue
      fi
      say "memory: $b $s ($name) started"
      BENCH_TRIPS=${trips:-${tripsOf[$s]}} SDL_AUDIODRIVER=dummy \
        "${bench[$b]}" --benchmark_filter="^${name}\$" --benchmark_format=json \
        >"$work/$b.$s.json" 2>"$work/$b.$s.err" &
      pids+=($!)
      echo "$! $b.$s" >>"$work/memory.pids"
    done
  done
  if [ -s "$work/memory.pids" ]; then
    while read -r pid run; do
      wait "$pid" || { why[$run]="failed"; say "memory: $run failed:"; tail -n 20 "$work/$run.err" >&2; }
      say "memory: $run done"
    done <"$work/memory.pids"
  fi
  pids=()
fi
loadEnd=$(loadNow)

# --- The table --------------------------------------------------------------------------------
# A launch cell: the median of build $1's times $2 and each of them, with the launches that failed.
launchCell() {
  local b=$1 times=${2% } failed=${failedLaunches[$1]}
  if [ "${firsts[$b]:-}" = absent ]; then echo "not in this build"; return; fi
  if [ -z "$times" ]; then echo "failed (all $launches launches)"; return; fi
  echo -n "$(echo "$times" | tr ' ' '\n' | median) ms ($times)"
  [ "$failed" = 0 ] || echo -n "; $failed of $launches launches failed"
  echo
}
idleShare() {
  local share
  share=$(sed -n "s/^$2.*: \([0-9.]*\) % of one core\$/\1 %/p" "$work/$1.idle")
  echo "${share:-${idleWhy[$1]:-failed}}"
}
streamWakes() {
  local line
  [ -z "${idleWhy[$1]:-}" ] || { echo "${idleWhy[$1]}"; return; }
  line=$(awk '$1 == "tinsel-streams" { print $2 " a second"; exit }' "$work/$1.idle")
  [ -n "$line" ] || line=$(awk '$3 == "wake-ups/s" && $1 !~ /\(main\)$/ && $1 != "(no" {
    print $2 " a second (busiest thread but the main one: no thread names in this build)"; exit }' "$work/$1.idle")
  echo "$line"
}
mb() { awk -v v="$1" 'BEGIN { if (v >= 1024) printf "%.2f GB", v / 1024; else if (v >= 100) printf "%.0f MB", v; else printf "%.1f MB", v }'; }
kb() { awk -v v="$1" 'BEGIN { if (v >= 1024) printf "%.1f MB", v / 1024; else if (v >= 10) printf "%.1f KB", v; else printf "%.2f KB", v }'; }
counter() { jq -r ".benchmarks[0].$3 // empty" "$work/$1.$2.json" 2>/dev/null; }
memoryCell() {
  local b=$1 s=$2 what=$3
  if [ -n "${why[$b.$s]:-}" ]; then echo "${why[$b.$s]}"; return; fi
  [ -s "$work/$b.$s.json" ] || { echo "failed"; return; }
  local perTrip first last
  case $what in
    growth)
      perTrip=$(counter "$b" "$s" heapGrowthKbPerTrip)
      echo "$(kb "$(awk -v k="$perTrip" -v n="${tripsOf[$s]}" 'BEGIN { print k * (n - 1) }')") ($(kb "$perTrip") a trip)" ;;
    resident)
      first=$(counter "$b" "$s" rssAfter1Mb) last=$(counter "$b" "$s" rssAfterLastMb)
      echo "$(mb "$first") → $(mb "$last") ($(awk -v a="$first" -v z="$last" 'BEGIN { printf "%+.1f MB", z - a }'))" ;;
    peak) mb "$(counter "$b" "$s" peakMb)" ;;
  esac
}
row() { printf '| %s | %s | %s |\n' "$1" "$2" "$3"; }

echo "| measured $started, $(nproc) cores, load average $loadStart at the start | baseline | now |"
echo "|---|---|---|"
row "first frame on screen (\`first_frame.sh\`, median of $launches launches, interleaved)" \
  "$(launchCell base "${firsts[base]:-}")" "$(launchCell now "${firsts[now]:-}")"
row "first menu frame" "$(launchCell base "${menus[base]:-}")" "$(launchCell now "${menus[now]:-}")"
row "menu idle, share of one core (\`idle_cpu.sh\`, $seconds s)" "$(idleShare base "menu idle")" "$(idleShare now "menu idle")"
row "minimised, share of one core ($seconds s)" "$(idleShare base minimised)" "$(idleShare now minimised)"
row "stream worker wake-ups while the menu idles" "$(streamWakes base)" "$(streamWakes now)"
if [ "$memory" = 1 ]; then
  for s in pixels pixelsTablet; do
    row "peak resident over ${tripsOf[$s]} menu ↔ song 3 trips, ${label[$s]} (\`bench_entry\`)" \
      "$(memoryCell base "$s" peak)" "$(memoryCell now "$s" peak)"
    row "resident in the menu after 1 trip → after ${tripsOf[$s]}, ${label[$s]#headless pixels }" \
      "$(memoryCell base "$s" resident)" "$(memoryCell now "$s" resident)"
  done
  row "heap growth over ${tripsOf[logic]} trips, logic alone" "$(memoryCell base logic growth)" "$(memoryCell now logic growth)"
fi
echo
echo "Load average (1, 5, 15 minutes): $loadStart at the start, $loadTimed after the timing phase, $loadEnd at the end; $(nproc) cores."
