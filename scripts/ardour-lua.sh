#!/usr/bin/env bash
# Runs an Ardour 7 Lua session script headless (Dummy audio backend) against one VST3 bundle.
#
#   scripts/ardour-lua.sh [--continue] BUNDLE WORKDIR SCRIPT [ARGS...]
#
# WORKDIR is emptied (unless --continue) and gets a scratch HOME, so nothing of the user's Ardour
# set-up is read or written. The script finds the helpers of scripts/ardour/ with require and its
# folder in QUILLMAR_WORK. Succeeds only when ardour7-lua exits with 0 after the script printed PASS.
#
# Ardour 7.3 itself (also without any plug-in) aborts in about one run out of five that exports,
# with a corrupted heap, and very rarely hangs; a run that dies from a signal or takes over two
# minutes (a normal one takes seconds) is therefore tried again, up to six times in all, and each
# such attempt is reported. A fault of the plug-in that crashes every time still fails the test.
set -euo pipefail

keep=0
if [ "${1:-}" = "--continue" ]; then keep=1; shift; fi
if [ $# -lt 3 ]; then
  echo "usage: $0 [--continue] BUNDLE WORKDIR SCRIPT [ARGS...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
source "$here/ardour-home.sh"
bundle=$(ardour_home_bundle "$1")
work=$2
script=$(realpath "$3")
shift 3

[ -d "$bundle" ] || { echo "no VST3 bundle at $1" >&2; exit 2; }
# 77: ctest reports the test as skipped when Ardour is not installed
lua=$(command -v ardour7-lua) || { echo "ardour7-lua not found (Debian package ardour)" >&2; exit 77; }

mkdir -p "$work"
work=$(realpath "$work")
log="$work/ardour-$(basename "$script" .lua)${1:+-$1}.log"

# A scratch HOME: Ardour's configuration, the test signal (a Lua DSP script Ardour finds in the
# user's script folder) and Ardour's plug-in cache.
prepare() {
  if [ $keep = 0 ]; then
    find "$work" -mindepth 1 -maxdepth 1 ! -name "$(basename "$log")" -exec rm -rf {} +
  fi
  ardour_home_use "$work/home" "$bundle"
  ardour_home_config
  cp "$here/ardour/test_signal.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"
  ardour_home_scan "$bundle" "$work/scan.log"
}

export QUILLMAR_WORK="$work"
export LUA_PATH="$here/ardour/?.lua;;"
# No X display: the plug-in's framework falls back to ":0" when DISPLAY is unset and would then
# connect to any test's Xvfb that happens to hold :0, and Xlib ends the whole process when that
# server goes away. A display number nothing uses keeps it off X.
export DISPLAY=:65534

for attempt in 1 2 3 4 5 6; do
  prepare
  cd "$work"
  set +e
  timeout -k 10 120 "$lua" "$script" "$@" > "$log" 2>&1
  status=$?
  set -e
  grep -v "^\[ERROR\]: Ignored format .*encoder is not available" "$log" || true
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "ardour7-lua hung (attempt $attempt of 6; Ardour 7.3 does so rarely)" >&2
  elif [ "$status" -gt 128 ]; then
    echo "ardour7-lua died from signal $((status - 128)) (attempt $attempt of 6; a known Ardour 7.3 crash)" >&2
  else
    break
  fi
done

if [ "$status" -ne 0 ]; then
  echo "ardour7-lua exited with $status" >&2
  exit 1
fi
grep -qx "PASS" "$log" || { echo "the script did not reach its end" >&2; exit 1; }
