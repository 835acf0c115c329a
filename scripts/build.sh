#!/usr/bin/env bash
# Installs what is needed, builds the VST3 in Release, installs it into ~/.vst3 and shows it
# working in Ardour, headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fail() { echo "build.sh: $*" >&2; exit 1; }

# The bundle is installed last, after minutes of set-up and build, so whether it can be is checked
# first. The checks create and remove a folder, as permission bits alone do not tell (root passes
# them on a read-only file system too); the reason printed is the system's.
check_install_folder() {
  [ -n "${HOME:-}" ] ||
    fail "HOME is not set, so there is no ~/.vst3 to install the plug-in into: set HOME to your home folder (HOME=/home/NAME bash scripts/build.sh)"
  [ -d "$HOME" ] || fail "HOME is $HOME, which is not a folder: set HOME to your home folder"
  local vst3="$HOME/.vst3" bundle="$HOME/.vst3/Quillmar.vst3" made blocked
  made=$(mkdir -p -- "$vst3" 2>&1 && mktemp -d -p "$vst3" .build-check.XXXXXX 2>&1) ||
    fail "cannot write into $vst3 (${made##*: }), where the plug-in is installed: make it a folder you can write to, then run again"
  rmdir -- "$made"
  if [ -e "$bundle" ]; then
    blocked=$(find "$bundle" -type d ! -writable -print -quit)
    [ -z "$blocked" ] ||
      fail "cannot replace the earlier install $bundle ($blocked is not writable): remove it (sudo rm -rf \"$bundle\" if a build as root installed it), then run again"
  fi
}

check_install_folder
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target Quillmar_VST3

bundle=build/plugin/Quillmar_artefacts/Release/VST3/Quillmar.vst3
rm -rf "$HOME/.vst3/Quillmar.vst3"
cp -a "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Quillmar.vst3"

if [ -f scripts/demo-ardour.sh ]; then
  bash scripts/demo-ardour.sh "$HOME/.vst3/Quillmar.vst3"
fi
