#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a while (default 20 s).
# Any fault a target finds (a crash or a broken property) makes this script fail; the input that
# shows it is kept as build-fuzz/artifacts/<target>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(valint configline inifile translator lines catalogue version mainform lineindex)
jobs=${JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVANDREL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz
# GTK keeps process-long allocations of its own; leaks are not what these runs look for.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
declare -A dict=([valint]=number [configline]=config [inifile]=ini [translator]=ini [lines]=config
                 [catalogue]=po [version]=elf [mainform]=config [lineindex]=config)
declare -A gtk=([configline]=1 [lines]=1 [mainform]=1 [lineindex]=1)
mkdir -p build-fuzz/artifacts
# Two targets at a time: each keeps about the runs it makes alone, and the whole takes half as long.
side_by_side=$(( $(nproc) / 2 ))
[ "$side_by_side" -ge 1 ] || side_by_side=1
[ "$side_by_side" -le 2 ] || side_by_side=2
fuzz_one() {
  local t=$1
  # New inputs go to the build's own corpus; the seeds in fuzz/corpus stay as they are.
  mkdir -p "build-fuzz/corpus/$t"
  local run=(./build-fuzz/fuzz_$t "build-fuzz/corpus/$t" "fuzz/corpus/$t" -dict="fuzz/dict/${dict[$t]}.dict"
             -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1
             -artifact_prefix="build-fuzz/artifacts/$t-")
  # An X server of its own, started without the race of picking a free display number.
  [ -n "${gtk[$t]:-}" ] && run=(tests/support/owndisplay.sh "${run[@]}")
  if "${run[@]}" > "build-fuzz/fuzz_$t.log" 2>&1; then echo passed; else echo failed; fi > "build-fuzz/fuzz_$t.result"
}
rm -f build-fuzz/fuzz_*.result
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$side_by_side" ]; do wait -n || true; done
  fuzz_one "$t" &
done
wait
failed=()
for t in "${targets[@]}"; do
  log="build-fuzz/fuzz_$t.log"
  if [ "$(cat "build-fuzz/fuzz_$t.result" 2>/dev/null)" = passed ]; then
    echo "fuzz_$t: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1)"
  else
    echo "fuzz_$t: FAULT (see $log)"
    grep -A12 -E 'property broken|ERROR: (AddressSanitizer|libFuzzer)|runtime error' "$log" | head -40 || true
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults in ${failed[*]}"
  exit 1
fi
