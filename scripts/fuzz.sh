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
failed=()
for t in "${targets[@]}"; do
  # New inputs go to the build's own corpus; the seeds in fuzz/corpus stay as they are.
  mkdir -p "build-fuzz/corpus/$t"
  run=(./build-fuzz/fuzz_$t "build-fuzz/corpus/$t" "fuzz/corpus/$t" -dict="fuzz/dict/${dict[$t]}.dict"
       -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1
       -artifact_prefix="build-fuzz/artifacts/$t-")
  [ -n "${gtk[$t]:-}" ] && run=(xvfb-run -a -s "-screen 0 1600x1200x24" "${run[@]}")
  log="build-fuzz/fuzz_$t.log"
  if "${run[@]}" > "$log" 2>&1; then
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
