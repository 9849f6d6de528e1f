#!/bin/sh
# Runs a command on a virtual display of its own. The X server picks a free
# display number itself and reports it when it accepts connections, so runs
# started at the same time never share a display or take one another's; it
# never resets when a window closes, so the next window never meets a server
# that is still resetting (which a loaded machine makes likely).
# Usage: on_virtual_display.sh "<screen>" command [arguments...]
screen="$1"
shift
dir=$(mktemp -d) || exit 1
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$screen" 3>"$dir/display" 2>/dev/null &
server=$!
read -r display <"$dir/display"
if [ -z "$display" ]; then
  wait "$server"
  rm -rf "$dir"
  echo "no virtual display could be started" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
status=$?
kill "$server"
wait "$server"
rm -rf "$dir"
exit "$status"
