#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

jobs=$(nproc)
bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
# Left for a run by hand: the perf label (a large session in a real window, measured) needs the
# machine to itself, and the Ardour GUI test (daw_desktop) clicks at screen positions.
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600 -LE 'perf|daw_desktop')
echo "Release build and tests: ${SECONDS}s"

# The unit tests again under AddressSanitizer + UndefinedBehaviorSanitizer, then the sanitized bundle
# in the project's host, the threaded tests under ThreadSanitizer (clang), and each fuzz target for a
# minute from the same ASan build.
bash scripts/sanitize.sh asan
echo "ASan + UBSan build and tests done after ${SECONDS}s"
bash scripts/sanitize.sh host
echo "ASan + UBSan bundle in the host (stress included) done after ${SECONDS}s"
bash scripts/sanitize.sh tsan
echo "TSan build and tests done after ${SECONDS}s"
bash scripts/fuzz.sh 60 StateFuzzer ParameterTextFuzzer SettingsFuzzer
echo "Fuzzing done after ${SECONDS}s"
