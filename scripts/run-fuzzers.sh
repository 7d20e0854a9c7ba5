#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and runs each for RUNS inputs (default 20000),
# starting from its seed corpus, with a fixed seed so that a run can be repeated. A crash
# fails the script and leaves its input in BUILD/crashes/. FUZZ_NO_ASAN=1 builds them without
# AddressSanitizer and UndefinedBehaviorSanitizer (coverage alone, -O2), in build-fuzz-noasan,
# for faults that show only in such a build. Usage:
#   scripts/run-fuzzers.sh [RUNS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
shift || true
no_asan=OFF
build=${BUILD:-build-fuzz}
if [ "${FUZZ_NO_ASAN:-0}" = 1 ]; then
  no_asan=ON
  build=${BUILD:-build-fuzz-noasan}
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(help_file message_file screen_files dos_paths key_translation painter)
fi
CXX=${FUZZ_CXX:-clang++} cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DB800_FUZZ=ON -DB800_FUZZ_NO_ASAN="$no_asan" -DB800_TESTS=OFF -DB800_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
mkdir -p "$build/crashes"
for t in "${targets[@]}"; do
  # Each corpus is copied to a scratch folder, so that what a run adds stays out of the repository.
  work="$build/corpus/$t"
  mkdir -p "$work"
  cp fuzz/corpus/"$t"/* "$work"/
  echo "== fuzz_$t: $runs runs"
  log="$build/fuzz_$t.log"
  set +e
  "$build/fuzz/fuzz_$t" -runs="$runs" -seed=1 -artifact_prefix="$build/crashes/$t-" \
    -print_final_stats=1 "$work" >"$log" 2>&1
  status=$?
  set -e
  grep -E "^(Done|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)" "$log" || true
  if [ "$status" -ne 0 ]; then
    echo "fuzz_$t failed (see $log); a crash's input is in $build/crashes/" >&2
    exit 1
  fi
done
