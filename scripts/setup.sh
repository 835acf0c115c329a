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
  xvfb x11-utils xdotool imagemagick openbox
)

fail() { echo "setup.sh: $*" >&2; exit 1; }
source "$root/scripts/apt.sh"

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
ardour_missing=
installed ardour || ardour_missing=1
if [ ${#missing[@]} -gt 0 ] || [ -n "$ardour_missing" ]; then
  echo "setup.sh: installing the Debian packages that are missing:" "${missing[@]}" ${ardour_missing:+ardour}
  apt_get update -qq || fail "could not read the package lists of Debian's archive (no network?)"
  if [ ${#missing[@]} -gt 0 ]; then
    apt_get install -y -qq "${missing[@]}" ||
      fail "could not install ${missing[*]}"
  fi
  if [ -n "$ardour_missing" ]; then
    apt_get install -y -qq --no-install-recommends ardour ||
      fail "could not install ardour"
  fi
fi

juce_root="$deps/juce"

# Prints a deb822 source that asks the archive this machine's apt takes Debian 12 (bookworm) from,
# with the same keyring, for both suites JUCE comes from. The archive is the machine's choice, so
# nothing here names one.
archive_source() {
  local list parts
  eval "$(apt-config shell list Dir::Etc::SourceList/f parts Dir::Etc::SourceParts/d)"
  local found f sources=() lists=()
  for f in "$parts"*.sources; do [ -f "$f" ] && sources+=("$f"); done
  for f in "$list" "$parts"*.list; do [ -f "$f" ] && lists+=("$f"); done
  found=$(awk '
    function flush() {
      if (!done && types ~ /(^| )deb( |$)/ && suites ~ /(^| )bookworm( |$)/ && tolower(enabled) != "no" && uris != "") {
        print "Types: deb"; print "URIs: " uris; print "Suites: trixie bookworm"; print "Components: main"
        if (signed != "") print "Signed-By:" signed
        done = 1
      }
      types = suites = uris = enabled = signed = field = ""
    }
    FNR == 1 { flush() }
    /^#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]/ { if (field == "signed-by") signed = signed "\n" $0; next }
    {
      i = index($0, ":"); field = tolower(substr($0, 1, i - 1)); value = substr($0, i + 1)
      gsub(/[ \t]+/, " ", value); sub(/^ /, "", value); sub(/ $/, "", value)
      if (field == "types") types = value
      else if (field == "uris") uris = value
      else if (field == "suites") suites = value
      else if (field == "enabled") enabled = value
      else if (field == "signed-by") signed = (value == "" ? "" : " " value)
    }
    END { flush() }' /dev/null "${sources[@]}")
  if [ -z "$found" ]; then
    # one-line entries: deb [options] URI bookworm components
    found=$(awk '
      $1 == "deb" {
        n = 2; options = ""
        if ($2 ~ /^\[/) { while (n <= NF) { options = options " " $n; if ($(n++) ~ /\]$/) break } }
        if ($(n + 1) != "bookworm") next
        print "Types: deb"; print "URIs: " $n; print "Suites: trixie bookworm"; print "Components: main"
        if (match(options, /signed-by=[^] ]+/)) print "Signed-By: " substr(options, RSTART + 10, RLENGTH - 10)
        exit
      }' /dev/null "${lists[@]}")
  fi
  [ -n "$found" ] ||
    fail "this machine's apt has no Debian 12 (bookworm) source in $list or $parts, so there is no archive to fetch JUCE from; configure one and run again"
  echo "$found"
}

# Points Debian's CMake package at the unpacked tree. trixie's juceaide needs a newer glibc than
# Debian 12 has, so bookworm's juceaide stands in; the VST3 manifest helper is left for JUCE to
# build from its own source.
relocate_juce() {
  local prefix="$1/new/usr"
  local cfg="$prefix/lib/x86_64-linux-gnu/cmake/JUCE-8.0.6"
  local aide="$1/old/usr/lib/x86_64-linux-gnu/juce/juceaide"
  [ -x "$aide" ] || fail "juceaide not found in $1/old"
  sed -i \
    -e "s|\"/usr/lib/x86_64-linux-gnu/juce/juceaide\"|\"@AIDE@\"|" \
    -e "s|/usr/lib/x86_64-linux-gnu|$prefix/lib/x86_64-linux-gnu|g" \
    -e "s|@AIDE@|$aide|" \
    -e "s|/usr/share/juce|$prefix/share/juce|g" \
    -e '/include(.*LV2_HELPER.cmake")/d' \
    -e '/include(.*VST3_HELPER.cmake")/d' \
    "$cfg/JUCEConfig.cmake"
}

# Fetches both JUCE packages into $deps/debs through a private apt configuration, so that the
# system's sources and lists stay untouched. apt's own output goes to a log: when the archive is out
# of reach its last words name a missing version, which points the wrong way.
fetch_juce() {
  local source archive log="$deps/apt/fetch.log"
  source=$(archive_source)
  archive=$(sed -n 's/^URIs: //p' <<<"$source")
  mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/apt/parts" "$deps/debs"
  : > "$deps/apt/sources.list"
  echo "$source" > "$deps/apt/parts/debian.sources"
  local apt_opts=(-o Dir::Etc::SourceList="$deps/apt/sources.list" -o Dir::Etc::SourceParts="$deps/apt/parts"
                  -o Dir::State::Lists="$deps/apt/lists" -o Dir::Cache="$deps/apt/cache"
                  -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache="" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update > "$log" 2>&1 || true
  compgen -G "$deps/apt/lists/*_dists_trixie_*Packages*" > /dev/null &&
    compgen -G "$deps/apt/lists/*_dists_bookworm_*Packages*" > /dev/null ||
    fail "cannot reach Debian's archive at $archive (no network?), so JUCE was not fetched; apt's output is in $log"
  local wanted=("juce-modules-source=$juce_version" "juce-modules-source-data=$juce_version"
                "juce-modules-source=$aide_version")
  for w in "${wanted[@]}"; do
    apt-cache "${apt_opts[@]}" madison "${w%=*}" 2>> "$log" | awk -F' *[|] *' -v v="${w#*=}" '$2 == v { f = 1 } END { exit !f }' ||
      fail "Debian's archive at $archive no longer offers ${w/=/ }, so JUCE was not fetched"
  done
  (cd "$deps/debs" && apt-get "${apt_opts[@]}" download "${wanted[@]}") >> "$log" 2>&1 ||
    fail "the download of JUCE from $archive broke off (network?); apt's output is in $log"
}

stamp="$juce_root/.stamp-$juce_version-$aide_version"
if [ ! -f "$stamp" ]; then
  rm -rf "$juce_root" "$deps/apt" "$deps/debs"
  fetch_juce
  mkdir -p "$juce_root/new" "$juce_root/old"
  for f in "$deps"/debs/*.deb; do
    case $f in
      *"${juce_version/+/%2b}"* | *"$juce_version"*) dpkg-deb -x "$f" "$juce_root/new" ;;
      *"${aide_version/+/%2b}"* | *"$aide_version"*) dpkg-deb -x "$f" "$juce_root/old" ;;
    esac
  done
  relocate_juce "$juce_root"
  touch "$stamp"
fi
echo "JUCE unpacked in $juce_root"
