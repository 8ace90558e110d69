#!/usr/bin/env bash
# Sets up, builds and starts the editor; without a display it starts under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what building and running the program needs; the tests bring their own (scripts/test.sh).
./scripts/setup.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target vandrel
if [ -n "${DISPLAY:-}" ]; then
  exec ./build/vandrel "$@"
fi
echo "No display found: starting Vandrel under a virtual X server (Xvfb)."
exec xvfb-run -a -s "-screen 0 1600x1200x24" ./build/vandrel "$@"
