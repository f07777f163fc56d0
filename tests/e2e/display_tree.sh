# Sourced by the real-window tours once they have started the program with --simulator: the
# display tree the "s" key writes beside each screenshot says what the app shows, its clock and
# how much of the mix it has made, so that every step waits for what has happened, never for a
# fixed time. A busy machine only makes a tour slower.
# Expects $window, $docs (the saves folder), $work and $treeCheck (the e2e_check program), and
# die from xvfb_session.sh.
#   shootTree NAME        presses "s" and waits for the new tree; sets $tree and $shot (kept as
#                         $work/NAME.json and .png) and the state: $sceneName, $overlayName ("-"
#                         for none), $ms (the program's clock), $mixAt (seconds of mix made) and
#                         $underruns
#   waitFor NAME COND [S] shoots until the shell condition COND holds, for at most S seconds (60)
#   locate OBJ            the first shown OBJ in the last tree: $x $y (its centre, window pixels),
#                         $alpha (the opacity it is shown at), $w $h (pixels), $ox $oy (its own
#                         position, content units); false when it is not shown
#   shown OBJ             OBJ is shown at full opacity
#   holdsStill OBJ        OBJ is shown where the previous holdsStill of it found it
#   sceneIs NAME, overlayIs NAME ("-" for none), tapObject OBJ (a click at its centre)

treeCount() { find "$docs" -maxdepth 1 -name '*x*_*.json' 2>/dev/null | wc -l; }

shootTree() {
  local before
  before=$(treeCount)
  xdotool key --window "$window" s
  for _ in $(seq 300); do
    [ "$(treeCount)" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$(treeCount)" -gt "$before" ] || die "no screenshot came for the s key ($1)"
  # The tree is written (whole) after the picture: both are complete once it shows.
  local newest
  newest=$(ls -t "$docs"/*x*_*.json | head -1)
  [ -f "${newest%.json}.png" ] || die "no screenshot beside $newest"
  cp "$newest" "$work/$1.json"
  cp "${newest%.json}.png" "$work/$1.png"
  tree=$work/$1.json shot=$work/$1.png
  read -r sceneName overlayName ms mixAt underruns < <("$treeCheck" state "$tree")
}

waitFor() {
  local name=$1 cond=$2 limit=${3:-60} t0
  t0=$(date +%s)
  while :; do
    shootTree "$name"
    eval "$cond" && return 0
    [ $(($(date +%s) - t0)) -ge "$limit" ] && die "waited $limit s in vain for $name: $cond"
    sleep 0.2
  done
}

locate() {
  local found
  found=$("$treeCheck" find "$tree" "$1") || return 1
  read -r x y alpha w h ox oy <<<"$found"
}
shown() { locate "$1" && awk -v a="$alpha" 'BEGIN { exit !(a > 0.999) }'; }
holdsStill() {
  locate "$1" || return 1
  local key=still_${1//[^a-zA-Z0-9]/_} now="$x $y $w $h $ox $oy"
  local before=${!key:-}
  printf -v "$key" '%s' "$now"
  [ "$now" = "$before" ]
}
sceneIs() { [ "$sceneName" = "$1" ]; }
overlayIs() { [ "$overlayName" = "$1" ]; }
tapObject() {
  locate "$1" || die "no $1 to tap"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}
