#!/usr/bin/env bash
# build.sh stops within seconds, before the set-up and the build, and says what to do, when the
# plug-in could not be installed at the end: HOME unset or not a folder, ~/.vst3 a file, on a
# read-only file system, or holding an earlier install that cannot be removed. Each case fails for
# root too. build.sh runs in a scratch copy of the tree, so a check that let it through would build
# there (and be stopped by the time limit). Usage: build-home.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
# shellcheck source=tests/setup/scratch-tree.sh
source "$(dirname "$0")/scratch-tree.sh"

tree=$work/tree
scratch_tree "$source" "$tree"
ln -s "$source/.deps" "$tree/.deps"
homes=$work/homes
rm -rf "$homes"
mkdir -p "$homes/vst3-file"
touch "$homes/vst3-file/.vst3"

failures=0
# expect NAME TEXT COMMAND...: the command (build.sh, in some HOME) must fail within 15 s, saying TEXT.
expect() {
  local name=$1 text=$2 status=0 start=$SECONDS
  shift 2
  timeout 15 "$@" > "$work/out" 2>&1 || status=$?
  if [ "$status" = 1 ] && grep -qF -- "$text" "$work/out"; then
    echo "ok: $name ($((SECONDS - start)) s): $(cat "$work/out")"
  else
    echo "FAILED: $name: status $status after $((SECONDS - start)) s (expected 1, saying \"$text\"); it said:"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  fi
}

build=("bash" "$tree/scripts/build.sh")
expect "HOME unset" "HOME is not set" env -u HOME "${build[@]}"
expect "HOME empty" "HOME is not set" env HOME= "${build[@]}"
expect "HOME not a folder" "HOME is $homes/missing, which is not a folder" env HOME="$homes/missing" "${build[@]}"
expect ".vst3 a file" "cannot write into $homes/vst3-file/.vst3 (File exists)" env HOME="$homes/vst3-file" "${build[@]}"

# Read-only file systems, mounted in a mount namespace of their own.
if unshare -rm true 2> /dev/null; then
  mkdir -p "$homes/read-only" "$homes/install/.vst3/Quillmar.vst3/Contents"
  expect "HOME on a read-only file system" "cannot write into $homes/read-only/.vst3 (Read-only file system)" \
    unshare -rm bash -c 'mount -t tmpfs -o ro tmpfs "$0" && HOME="$0" exec "$@"' "$homes/read-only" "${build[@]}"
  expect "an earlier install on a read-only file system" \
    "cannot replace the earlier install $homes/install/.vst3/Quillmar.vst3 ($homes/install/.vst3/Quillmar.vst3/Contents is not writable)" \
    unshare -rm bash -c 'mount -t tmpfs -o ro tmpfs "$0/.vst3/Quillmar.vst3/Contents" && HOME="$0" exec "$@"' \
    "$homes/install" "${build[@]}"
else
  echo "skipped: the read-only cases (no mount namespace for this user)"
fi

[ ! -e "$homes/missing" ] || { echo "FAILED: build.sh made the missing HOME"; failures=$((failures + 1)); }
[ "$failures" = 0 ]
