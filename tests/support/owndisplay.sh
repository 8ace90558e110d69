#!/usr/bin/env bash
# Runs a test program on a virtual X server of its own: its windows, the screen's pixels, the keyboard
# focus and the text selection there belong to it alone, whatever runs beside it on the shared display.
set -uo pipefail
exec 4< <(exec Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp 2>/dev/null)
server=$!
number=""
read -r -t 60 number <&4 || true
if [ -z "$number" ]; then
  echo "owndisplay: Xvfb did not start" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
DISPLAY=":$number" "$@"
rc=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $rc
