#!/usr/bin/env bash
# No network, checked: the program and a headless tour of every scene run under strace, which
# records every socket the processes and their children open and every address they connect to.
# Only local sockets (AF_UNIX: the name service cache, the desktop bus) are allowed; an internet,
# packet or netlink socket, or a connect to an internet address, fails the test.
#   offline_tour.sh PROGRAM MONKEY_TESTS RUN_DIR
set -euo pipefail
program=$1 tour=$2 run=$3
rm -rf "$run" && mkdir -p "$run/home" "$run/data" "$run/tmp"
export HOME="$run/home" XDG_DATA_HOME="$run/data" TMPDIR="$run/tmp"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# LeakSanitizer cannot look for leaks under ptrace: in the ASan tree the traced runs leave that to
# the other tests, which run the same program and tour untraced.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

trace() {  # trace NAME COMMAND...: runs it under strace into $run/NAME.trace
  local name=$1; shift
  if ! strace -f -qq -e trace=socket,socketpair,connect,sendto,execve -o "$run/$name.trace" "$@" \
      > "$run/$name.log" 2>&1; then
    echo "offline: $name failed; its log:"; tail -20 "$run/$name.log"; exit 1
  fi
  # The trace must have seen the program start, or an empty file would pass.
  if ! grep -q 'execve(' "$run/$name.trace"; then echo "offline: strace recorded nothing for $name"; exit 1; fi
}

trace program "$program" --headless --quit-after 4000
trace tour "$tour" --gtest_filter='EveryScene/MonkeyShort.*'

status=0
for f in "$run"/*.trace; do
  # socket(AF_…): every domain but AF_UNIX is a way out of the machine (or a look at its interfaces).
  if grep -E 'socket(pair)?\(AF_' "$f" | grep -vE 'socket(pair)?\(AF_UNIX' ; then
    echo "offline: $(basename "$f" .trace) opened a network socket (above)"; status=1
  fi
  if grep -E 'connect\(|sendto\(' "$f" | grep -E 'sa_family=AF_INET6?|AF_PACKET|AF_NETLINK'; then
    echo "offline: $(basename "$f" .trace) reached for the network (above)"; status=1
  fi
done
[ $status = 0 ] && echo "offline: $(cat "$run"/*.trace | wc -l) traced calls, no network socket"
exit $status
