#!/usr/bin/env bash
# Sets up, builds (the benchmark too) and runs every test under Xvfb, then builds and runs them once
# more with AddressSanitizer and UBSan, then runs each fuzz target for a short while. The tests run
# side by side, each test program on an X server of its own (tests/support/owndisplay.sh), a few of
# them in turn (CMakeLists.txt says why); ctest itself needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh test
jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DVANDREL_TESTS=ON "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}
echo "== build and test =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_WERROR=ON -DVANDREL_BENCH=ON
echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer =="
# GTK keeps process-long allocations of its own; leaks are not what this pass looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DVANDREL_SANITIZE=ON -DVANDREL_WERROR=ON
if command -v clang++ > /dev/null; then
  echo "== fuzz targets, about 20 s each =="
  ./scripts/fuzz.sh 20
fi
echo "== all tests passed =="
