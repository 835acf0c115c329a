#!/usr/bin/env bash
# Shows the installed Quillmar working in a real host: Ardour 7, headless. Loads the bundle on two
# tracks, renders them to a WAV file, compares what it measures with what it should be and prints
# the summary; fails when a figure is off. Ardour's own output goes to the run's log.
#
#   scripts/demo-ardour.sh [BUNDLE]     (default: ~/.vst3/Quillmar.vst3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bundle=${1:-$HOME/.vst3/Quillmar.vst3}
work="$root/build/demo-ardour"
log="$work/ardour-demo.log"

if [ ! -d "$bundle" ]; then
  if [ $# -eq 0 ]; then
    echo "Quillmar is not installed ($bundle is missing): bash scripts/build.sh builds and installs it" >&2
  else
    echo "no VST3 bundle at $bundle" >&2
  fi
  exit 1
fi

status=0
bash "$root/scripts/ardour-lua.sh" "$bundle" "$work" "$root/scripts/ardour/demo.lua" > /dev/null || status=$?
if [ -s "$work/summary.txt" ]; then
  cat "$work/summary.txt"
elif [ -f "$log" ]; then
  tail -n 20 "$log" # ended before its first figure
fi
echo "Ardour's own output: $log"
exit "$status"
