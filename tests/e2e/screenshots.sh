# Sourced by the song tours after they have started the program: `shoot` presses the simulator's
# "s" key in $window and prints the new screenshot's file (in $docs) once it is complete.
shoot() {
  local before after
  before=$(ls "$docs"/*.png 2>/dev/null | wc -l)
  xdotool key --window "$window" s
  for _ in $(seq 50); do
    after=$(ls "$docs"/*.png 2>/dev/null | wc -l)
    [ "$after" -gt "$before" ] && break
    sleep 0.1
  done
  local shot size=-1
  shot=$(ls -t "$docs"/*.png | head -1)
  # The file shows up before it is complete: wait until its size holds still.
  for _ in $(seq 50); do
    [ "$(stat -c %s "$shot")" = "$size" ] && break
    size=$(stat -c %s "$shot")
    sleep 0.1
  done
  echo "$shot"
}
