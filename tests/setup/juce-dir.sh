#!/usr/bin/env bash
# Which JUCE a configure takes, whatever came before. A build folder configured before the set-up
# (with nothing to find, with a JUCE_DIR-NOTFOUND left in its cache, with Debian's JUCE 7 on CMake's
# search path, or with the JUCE 7 that an older CMakeLists.txt's search left in the cache) takes the
# JUCE 8.0.6 the set-up unpacked once it is there; a JUCE_DIR given
# on purpose is kept if it is JUCE 8, and stops the configure with a clear message if not.
# Configures only, in a scratch copy of the tree. Usage: juce-dir.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
# shellcheck source=tests/setup/scratch-tree.sh
source "$(dirname "$0")/scratch-tree.sh"

juce=$(realpath "$source/.deps/juce")
juce8=$juce/new/usr/lib/x86_64-linux-gnu/cmake/JUCE-8.0.6
juce7=$juce/old/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5
[ -f "$juce8/JUCEConfig.cmake" ] && [ -f "$juce7/JUCEConfigVersion.cmake" ] ||
  { echo "JUCE is not unpacked in $source/.deps: run scripts/setup.sh"; exit 1; }

tree=$work/tree
scratch_tree "$source" "$tree"
setup_juce="$tree/.deps/juce/new/usr/lib/x86_64-linux-gnu/cmake/JUCE-8.0.6"
# Another JUCE 8 than the set-up's, at a path of its own.
mkdir -p "$work/elsewhere"
ln -sfn "$juce8" "$work/elsewhere/JUCE-8.0.6"

# searched_before BUILD_DIR: what a tree whose CMakeLists.txt searched the system for JUCE left in a
# build folder when Debian's JUCE 7 was installed: find_package's own cache entry for JUCE 7.
searched_before() {
  rm "$tree/CMakeLists.txt"
  printf 'cmake_minimum_required(VERSION 3.22)\nproject(Searched CXX)\nfind_package(JUCE CONFIG)\n' \
    > "$tree/CMakeLists.txt"
  cmake -S "$tree" -B "$work/$1" -G Ninja -DCMAKE_PREFIX_PATH="$juce/old/usr" > "$work/$1.searched.log" 2>&1 || true
  rm "$tree/CMakeLists.txt"
  ln -s "$source/CMakeLists.txt" "$tree/CMakeLists.txt"
  grep -q "^JUCE_DIR:PATH=$juce7\$" "$work/$1/CMakeCache.txt" ||
    { echo "FAILED: the stand-in for an older search left no JUCE 7 in $1's cache"; exit 1; }
}

failures=0
# expect NAME BUILD_DIR ok|fails TEXT [CMAKE_OPTIONS...]: configures as build.sh does; the outcome must
# be as expected and CMake's output (with its line breaks undone) must hold TEXT.
expect() {
  local name=$1 build=$2 outcome=$3 text=$4 status=0
  shift 4
  cmake -S "$tree" -B "$work/$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" > "$work/$build.log" 2>&1 ||
    status=$?
  local got=ok
  [ "$status" = 0 ] || got=fails
  if [ "$got" = "$outcome" ] && tr -s ' \n' '  ' < "$work/$build.log" | grep -qF -- "$text"; then
    echo "ok: $name"
  else
    echo "FAILED: $name: the configure $got (expected: $outcome, with \"$text\"); CMake said:"
    sed 's/^/    /' "$work/$build.log"
    failures=$((failures + 1))
  fi
}

rm -rf "$work"/build-*
asks_for_setup="JUCE 8.0.6 is not in .deps/ yet: run \`bash scripts/setup.sh\`"
takes_setup_juce="JUCE 8.0.6 from $setup_juce"

# Before the set-up.
expect "first configure before the set-up" build-fresh fails "$asks_for_setup"
expect "a NOTFOUND left in the cache" build-notfound fails "$asks_for_setup" -DJUCE_DIR=JUCE_DIR-NOTFOUND
expect "Debian's JUCE 7 on the search path is not taken" build-system7 fails "$asks_for_setup" \
  -DCMAKE_PREFIX_PATH="$juce/old/usr"
searched_before build-searched7
expect "Debian's JUCE 7 left by an older search" build-searched7 fails "$asks_for_setup"
expect "a JUCE 8 given on purpose" build-given8 ok "JUCE 8.0.6 from $work/elsewhere/JUCE-8.0.6" \
  -DJUCE_DIR="$work/elsewhere/JUCE-8.0.6"
expect "a JUCE 7 given on purpose" build-given7 fails \
  "JUCE_DIR is $juce7, which holds JUCE 7.0.5; Quillmar needs JUCE 8.0.6 or a later JUCE 8. Pass -DJUCE_DIR=/path/to/lib/cmake/JUCE-8.x.y, or -UJUCE_DIR" \
  -DJUCE_DIR="$juce7"
expect "a folder without JUCE given on purpose" build-given-none fails \
  "JUCE_DIR is $work/elsewhere, which holds no JUCE CMake package" -DJUCE_DIR="$work/elsewhere"

# The set-up has run: each build folder configured again as build.sh does.
ln -s "$source/.deps" "$tree/.deps"
expect "first configure before the set-up, then build.sh's" build-fresh ok "$takes_setup_juce"
expect "a NOTFOUND left in the cache, then build.sh's" build-notfound ok "$takes_setup_juce"
expect "Debian's JUCE 7 on the search path, then build.sh's" build-system7 ok "$takes_setup_juce"
searched_before build-searched7-after
expect "Debian's JUCE 7 left by an older search, then build.sh's" build-searched7-after ok \
  "it holds JUCE 7.0.5, so it gives way to the JUCE 8.0.6 of the set-up"
expect "... and the set-up's JUCE 8 taken" build-searched7-after ok "$takes_setup_juce"
expect "a JUCE 8 given on purpose, then build.sh's" build-given8 ok "JUCE 8.0.6 from $work/elsewhere/JUCE-8.0.6"
expect "a JUCE 7 given on purpose, then build.sh's" build-given7 fails "which holds JUCE 7.0.5"
expect "a JUCE 7 given on purpose, then -UJUCE_DIR" build-given7 ok "$takes_setup_juce" -UJUCE_DIR

[ "$failures" = 0 ]
