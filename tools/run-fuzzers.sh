#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, side by side.
#   tools/run-fuzzers.sh [build-dir] [seconds]
# Each target first runs its long inputs once (tests/fuzz/long-inputs/<target>:
# texts of 100,000 characters, too slow to mutate in a short run; pages past
# the help viewer's limits for its target), then fuzzes
# from its checked-in seed corpus (tests/fuzz/corpus/<target>, never written
# to) plus what earlier runs in this build folder found. Any finding fails the
# run; the input that broke it is left in <build-dir>/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
seconds=${2:-40}
targets=(text_conversion_fuzzer declaration_fuzzer help_context_fuzzer call_reader_fuzzer
  help_page_fuzzer)
# 100,000 UTF-16 characters, with the byte that picks the reading.
max_len=200001
# The bounds every input must keep, under AddressSanitizer: the call reader
# builds no text past a mebicharacter (or its input's length) and keeps its
# memory within a small multiple of that; no input takes seconds. A run that
# passes one is a finding, as a crash is.
timeout=10
rss_mb=1024
malloc_mb=256

# Leaks of the desktop libraries the help page target loads are not ours.
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp:print_suppressions=0"

mkdir -p "$dir/fuzz-findings"
for t in "${targets[@]}"; do
  long=(tests/fuzz/long-inputs/"$t"/*)
  [ -e "${long[0]}" ] || continue
  if ! "$dir/tests/fuzz/$t" -timeout="$timeout" -rss_limit_mb="$rss_mb" -malloc_limit_mb="$malloc_mb" \
      -artifact_prefix="$dir/fuzz-findings/$t-" "${long[@]}" >"$dir/fuzz-$t-long.log" 2>&1; then
    echo "fuzz $t: FINDING in a long input (log $dir/fuzz-$t-long.log)" >&2
    grep -E 'property broken|ERROR|SUMMARY|runtime error|Running:' "$dir/fuzz-$t-long.log" | head -20 >&2 || true
    exit 1
  fi
  echo "fuzz $t: ${#long[@]} long input(s) pass"
done

pids=()
for t in "${targets[@]}"; do
  work="$dir/fuzz-corpus/$t"
  mkdir -p "$work"
  dict=()
  [ -f "tests/fuzz/$t.dict" ] && dict=(-dict="tests/fuzz/$t.dict")
  # A help page is laid out whole at every run: pages of up to 100,000 bytes,
  # five times the 20,000 that once hid the freezes of long runs and nesting.
  len=$max_len
  [ "$t" = help_page_fuzzer ] && len=100000
  "$dir/tests/fuzz/$t" "$work" "tests/fuzz/corpus/$t" \
    -max_total_time="$seconds" -seed=1 -max_len="$len" \
    -timeout="$timeout" -rss_limit_mb="$rss_mb" -malloc_limit_mb="$malloc_mb" \
    -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$dir/fuzz-findings/$t-" >"$dir/fuzz-$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $t: no finding in ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/fuzz-$t.log" | grep -o '[0-9]*$') runs)"
  else
    failed=1
    echo "fuzz $t: FINDING (log $dir/fuzz-$t.log)" >&2
    grep -E 'property broken|ERROR|SUMMARY|runtime error|Test unit written|ReadHelpContext' "$dir/fuzz-$t.log" | head -20 >&2 || true
  fi
done
exit $failed
