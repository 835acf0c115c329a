# shellcheck shell=bash
# A scratch HOME for Ardour 7 and one VST3 bundle in its plug-in cache; sourced by the scripts that
# run Ardour (ardour-lua.sh, ardour-gui-test.sh), so nothing of the user's Ardour set-up is read or
# written.

# ardour_home_bundle PATH: prints the .vst3 bundle folder, also when given a file inside it.
ardour_home_bundle() {
  local bundle
  bundle=$(realpath "$1")
  while [ "$bundle" != / ] && [[ "$bundle" != *.vst3 ]]; do bundle=$(dirname "$bundle"); done
  echo "$bundle"
}

# ardour_home_use HOMEDIR BUNDLE: points HOME and the XDG folders at HOMEDIR (made if missing) and
# Ardour's VST3 search path at the bundle's folder.
ardour_home_use() {
  mkdir -p "$1/.config/ardour7/scripts" "$1/.cache" "$1/.local/share"
  export HOME
  HOME=$(realpath "$1")
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
  export VST3_PATH
  VST3_PATH=$(dirname "$2")
}

# ardour_home_config [XML]: Ardour's configuration with the Dummy backend shown (Ardour hides it
# unless told otherwise); XML goes after the <Config> element.
ardour_home_config() {
  cat > "$XDG_CONFIG_HOME/ardour7/config" << XML
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
${1:-}
</Ardour>
XML
}

# ardour_home_scan BUNDLE LOG: scans the bundle into the plug-in cache of the HOME in use; exits 77
# (skipped) without Ardour's scanner, 1 when the scan fails. A Lua session sees only plug-ins in
# that cache, so this runs again for every run.
ardour_home_scan() {
  local bundle=$1 log=$2 scanner newest
  scanner=$(dpkg -L ardour 2> /dev/null | grep '/ardour-vst3-scanner$' | head -n1 || true)
  [ -x "$scanner" ] || scanner=/usr/lib/ardour7/ardour-vst3-scanner
  [ -x "$scanner" ] || { echo "ardour-vst3-scanner not found" >&2; exit 77; }
  if ! LD_LIBRARY_PATH="$(dirname "$scanner")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
       "$scanner" -f "$bundle" > "$log" 2>&1; then
    cat "$log" >&2
    echo "ardour-vst3-scanner failed on $bundle" >&2
    exit 1
  fi
  # Ardour uses a cache entry only when it is newer than the plug-in's module, in whole seconds,
  # and the scanner stamps it with the time of the scan, cut to the whole second: a bundle built
  # or copied within the same second as the scan would count as stale and be left out. The entry
  # belongs to this scratch HOME, so it is dated after the newest file of the bundle; the bundle
  # itself stays untouched.
  local cache="$XDG_CACHE_HOME/ardour7/vst"
  compgen -G "$cache/*.v3i" > /dev/null || {
    cat "$log" >&2
    echo "ardour-vst3-scanner wrote no cache entry for $bundle into $cache" >&2
    exit 1
  }
  newest=$(find "$bundle" -printf '%T@\n' | sort -n | tail -n1)
  touch -d "@$((${newest%.*} + 2))" "$cache"/*.v3i
}
