#!/usr/bin/env bash
# Fuzzing, as a habit: on Debian 12 (as root it installs what it needs first) builds the
# fuzz targets of tests/fuzz/ with clang into build-fuzz/, the program's code with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs each target for
# KLW_FUZZ_SECONDS (default 60) over a copy of its seeds in tests/fuzz/corpus/<target>/.
# A crash, a sanitizer report, a leak or an input that takes longer than 10 s fails the
# target; its input lands in build-fuzz/runs/<target>/findings/ and its log beside it.
# The corpus grown in the run is replayed once more with full stacks for leaks.
# Prints pass or fail per target and a summary; exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then
  bash scripts/install-deps.sh
fi
seconds=${KLW_FUZZ_SECONDS:-60}

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLW_BUILD_FUZZERS=ON \
  -DKLW_BUILD_TESTS=OFF -DKLW_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target klw_fuzzers -j"$(nproc)"

# Leaks are looked for in the replay of the grown corpus that follows each run: with the
# full stack unwound, so that a leak inside a library is told apart by the library it comes
# from (tests/fuzz/lsan.supp); checking every input while fuzzing would make it slow.
asan=allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen
passed=0
failed=()
for target in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  run=build-fuzz/runs/$name
  rm -rf "$run"
  mkdir -p "$run/corpus" "$run/findings"
  cp tests/fuzz/corpus/"$name"/* "$run/corpus/"
  status=0
  ASAN_OPTIONS=$asan:detect_leaks=0 \
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$run/findings/" "$run/corpus" >"$run/log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log" | tail -1)
  if [ "$status" = 0 ]; then
    ASAN_OPTIONS=$asan:detect_leaks=1:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$PWD/tests/fuzz/lsan.supp \
      "$target" -runs=0 -timeout=10 -artifact_prefix="$run/findings/" "$run/corpus" >"$run/replay.log" 2>&1 ||
      status=$?
  fi
  if [ "$status" = 0 ] && [ -z "$(ls -A "$run/findings")" ]; then
    echo "$name: pass (${runs:-?} inputs in ${seconds} s, corpus of $(ls "$run/corpus" | wc -l) replayed)"
    passed=$((passed + 1))
  else
    echo "$name: FAIL (exit $status after ${runs:-?} inputs; logs $run/log and $run/replay.log, input in $run/findings/)"
    cat "$run/log" "$run/replay.log" 2>/dev/null | grep -m5 -E 'ERROR|runtime error|broken:|SUMMARY' | sed 's/^/  /' || true
    failed+=("$name")
  fi
done
echo "fuzz: $passed passed, ${#failed[@]} failed${failed[*]:+ (${failed[*]})}"
[ ${#failed[@]} = 0 ]
