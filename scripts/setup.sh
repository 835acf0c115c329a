#!/usr/bin/env bash
# Installs the build and test dependencies on Debian 12 and unpacks JUCE 8.0.6 into .deps/.
# Safe to run again: every step checks before it acts.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/.deps"
juce_version=8.0.6+ds-2
aide_version=7.0.5+ds-1

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev
  libasound2-dev libfreetype-dev libfontconfig-dev libx11-dev libxext-dev libxrandr-dev
  libxinerama-dev libxcursor-dev libxrender-dev libpng-dev libjpeg-dev zlib1g-dev
  libcurl4-openssl-dev
  xvfb x11-utils x11-apps xdotool imagemagick sox openbox
)

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
ardour_missing=0
dpkg-query -W -f='${Status}' ardour 2>/dev/null | grep -q 'install ok installed' || ardour_missing=1
if [ ${#missing[@]} -gt 0 ] || [ $ardour_missing = 1 ]; then
  as_root apt-get update -qq
  [ ${#missing[@]} -gt 0 ] && as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  [ $ardour_missing = 1 ] && as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ardour
fi

juce_root="$deps/juce"

# Points Debian's CMake package at the unpacked tree. trixie's juceaide needs a newer glibc than
# Debian 12 has, so bookworm's juceaide stands in; the VST3 manifest helper is left for JUCE to
# build from its own source.
relocate_juce() {
  local prefix="$1/new/usr"
  local cfg="$prefix/lib/x86_64-linux-gnu/cmake/JUCE-8.0.6"
  local aide="$1/old/usr/lib/x86_64-linux-gnu/juce/juceaide"
  [ -x "$aide" ] || { echo "juceaide not found in $1/old" >&2; exit 1; }
  sed -i \
    -e "s|\"/usr/lib/x86_64-linux-gnu/juce/juceaide\"|\"@AIDE@\"|" \
    -e "s|/usr/lib/x86_64-linux-gnu|$prefix/lib/x86_64-linux-gnu|g" \
    -e "s|@AIDE@|$aide|" \
    -e "s|/usr/share/juce|$prefix/share/juce|g" \
    -e '/include(.*LV2_HELPER.cmake")/d' \
    -e '/include(.*VST3_HELPER.cmake")/d' \
    "$cfg/JUCEConfig.cmake"
}
stamp="$juce_root/.stamp-$juce_version-$aide_version"
if [ ! -f "$stamp" ]; then
  rm -rf "$juce_root" "$deps/apt"
  mkdir -p "$deps/apt/lists/partial" "$deps/apt/archives/partial" "$deps/apt/parts" "$deps/debs"
  # A private apt configuration so that the system's sources stay untouched.
  cat > "$deps/apt/sources.list" <<SRC
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian trixie main
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
SRC
  apt_opts=(-o Dir::Etc::SourceList="$deps/apt/sources.list" -o Dir::Etc::SourceParts="$deps/apt/parts"
            -o Dir::State::Lists="$deps/apt/lists" -o Dir::Cache::Archives="$deps/apt/archives"
            -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -qq
  (cd "$deps/debs" &&
    apt-get "${apt_opts[@]}" download -qq \
      "juce-modules-source=$juce_version" "juce-modules-source-data=$juce_version" &&
    apt-get "${apt_opts[@]}" download -qq "juce-modules-source=$aide_version")
  mkdir -p "$juce_root/new" "$juce_root/old"
  for f in "$deps"/debs/*"${juce_version/+/%2b}"*.deb "$deps"/debs/*"$juce_version"*.deb; do
    [ -f "$f" ] && dpkg-deb -x "$f" "$juce_root/new"
  done
  for f in "$deps"/debs/*"${aide_version/+/%2b}"*.deb "$deps"/debs/*"$aide_version"*.deb; do
    [ -f "$f" ] && dpkg-deb -x "$f" "$juce_root/old"
  done
  relocate_juce "$juce_root"
  touch "$stamp"
fi
echo "JUCE unpacked in $juce_root"
