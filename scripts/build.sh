#!/usr/bin/env bash
# Installs what is needed, builds the VST3 in Release, installs it into ~/.vst3 and shows it
# working in Ardour, headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target Quillmar_VST3

bundle=build/plugin/Quillmar_artefacts/Release/VST3/Quillmar.vst3
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Quillmar.vst3"
cp -a "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Quillmar.vst3"

if [ -f scripts/demo-ardour.sh ]; then
  bash scripts/demo-ardour.sh "$HOME/.vst3/Quillmar.vst3"
fi
