#!/usr/bin/env bash
# Builds and runs the unit tests under the sanitizers, with Debian's clang.
#   asan: every unit test under AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer, in
#         build-asan; the same build also holds the fuzz targets (scripts/fuzz.sh).
#   host: the built bundle and the project's host from the same ASan build, running every host
#         scenario (the validator-style stress among them) against the sanitized bundle.
#   tsan: the registry and engine tests (the ones with threads among them) under ThreadSanitizer,
#         in build-tsan.
# Any report fails the run. Usage: bash scripts/sanitize.sh [asan] [host] [tsan]   (all by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

jobs=$(nproc)
juce_dir=()
[ -n "${JUCE_DIR:-}" ] && juce_dir=(-DJUCE_DIR="$JUCE_DIR")

configure() { # folder, sanitizers, extra options...
  local dir=$1 sanitize=$2
  shift 2
  # -O1 with line tables: quick to build, still fast to run, readable stack traces.
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
    -DQUILLMAR_BUILD_BENCHMARKS=OFF -DQUILLMAR_SANITIZE="$sanitize" "${juce_dir[@]}" "$@" >/dev/null
}

fuzzers=(StateFuzzer ParameterTextFuzzer SettingsFuzzer)

build_asan() { # targets...
  configure build-asan address,undefined -DQUILLMAR_BUILD_FUZZERS=ON
  cmake --build build-asan -j "$jobs" --target "$@"
}

ctest_asan() { # ctest options...
  (cd build-asan &&
    ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1" \
    LSAN_OPTIONS="print_suppressions=0" \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ctest --output-on-failure -j "$jobs" --timeout 600 "$@")
}

run_asan() {
  build_asan registry_tests engine_tests ui_tests "${fuzzers[@]}"
  ctest_asan -L '^(registry|engine|ui)$'
}

# The harness's own failing-script check is left out: it passes on any non-zero exit, a report too.
run_host() {
  build_asan Quillmar_VST3 QuillmarHost
  ctest_asan -L '^host$' -E '^host\.wrong_expectation_fails$'
}

run_tsan() {
  configure build-tsan thread
  cmake --build build-tsan -j "$jobs" --target registry_tests engine_tests
  (cd build-tsan &&
    TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1" \
    ctest --output-on-failure -j "$jobs" --timeout 600 -L '^(registry|engine)$')
}

steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(asan host tsan)
for step in "${steps[@]}"; do
  case $step in
    asan) run_asan ;;
    host) run_host ;;
    tsan) run_tsan ;;
    fuzzers) build_asan "${fuzzers[@]}" ;; # only builds them, for scripts/fuzz.sh
    *) echo "unknown step: $step (asan, host, tsan or fuzzers)" >&2; exit 2 ;;
  esac
done
