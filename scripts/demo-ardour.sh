#!/usr/bin/env bash
# Shows the installed Quillmar working in a real host: Ardour 7, headless. Loads the bundle on a
# track, renders a few settings to WAV files and prints what it measured.
#
#   scripts/demo-ardour.sh [BUNDLE]     (default: ~/.vst3/Quillmar.vst3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bundle=${1:-$HOME/.vst3/Quillmar.vst3}
work="$root/build/demo-ardour"
exec bash "$root/scripts/ardour-lua.sh" "$bundle" "$work" "$root/scripts/ardour/demo.lua"
