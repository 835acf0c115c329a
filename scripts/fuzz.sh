#!/usr/bin/env bash
# Runs every libFuzzer target for the given number of seconds (60 by default), all at once, in the
# AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan). Each starts from its committed
# seed corpus under tests/fuzz/corpus and grows a working copy in build-asan/fuzz/; a failing input
# is written to build-asan/fuzz/<target>-crashes/ and fails the run.
# Usage: bash scripts/fuzz.sh [seconds] [target...]   (every target by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

seconds=${1:-60}
shift || true
bash scripts/sanitize.sh fuzzers

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

declare -A corpus=([StateFuzzer]=state [ParameterTextFuzzer]=parameter_text [SettingsFuzzer]=settings)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${!corpus[@]}")
work="$root/build-asan/fuzz"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$work/${corpus[$target]}" "$work/$target-crashes"
  cp -n "tests/fuzz/corpus/${corpus[$target]}"/* "$work/${corpus[$target]}/" 2>/dev/null || true
  "build-asan/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/$target-crashes/" \
    "$work/${corpus[$target]}" >"$work/$target.log" 2>&1 &
  pids+=("$!:$target")
done

failed=0
for entry in "${pids[@]}"; do
  if wait "${entry%%:*}"; then
    echo "${entry#*:}: $(grep -E '^stat::number_of_executed_units' "$work/${entry#*:}.log" | awk '{print $2}') runs, no findings"
  else
    echo "${entry#*:} FAILED; log: $work/${entry#*:}.log" >&2
    tail -n 40 "$work/${entry#*:}.log" >&2
    failed=1
  fi
done
exit $failed
