#!/usr/bin/env bash
# Quillmar's editor in Ardour's GUI (Ardour 7.3, Debian's ardour package) under a window manager
# (openbox) on a private Xvfb, driven with xdotool and checked through what the window system
# reports:
#   1. the plug-in window may grow: after "Master View" its size hints do not pin it, and it grows
#      to hold the 1200 x 700 master view;
#   2. a size the user gives the master view is stored; after the window is closed (a window
#      manager's close request) and opened again the master view is laid out at a legal size and
#      the stored size is still the user's;
#   3. a right-click rename in the master view's sidebar, made with the click that focuses the
#      reopened window, takes typed text at the first try and is saved with the session.
#
#   scripts/ardour-gui-test.sh BUNDLE WORKDIR
#
# WORKDIR is emptied and gets a scratch HOME. Screenshots of each step and Ardour's log stay in it.
# Exits 77 (skipped) when Ardour, openbox or the X tools are missing.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUNDLE WORKDIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/ardour-home.sh"
source "$here/private-xvfb.sh"
bundle=$(ardour_home_bundle "$1")
work=$2

for tool in ardour openbox Xvfb xdotool xprop xwininfo import; do
  command -v "$tool" > /dev/null || { echo "$tool not found" >&2; exit 77; }
done

SECONDS=0
failures=0
check() { # check CONDITION-TEXT COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failures=$((failures + 1)); fi
}
log() { echo "[$SECONDS s] $*"; }

# A session with four Quillmars, made headless by the Lua runner (which also scans the bundle into
# the scratch HOME's plug-in cache).
bash "$here/ardour-lua.sh" "$bundle" "$work" "$root/tests/ardour/gui_session.lua" > /dev/null
work=$(realpath "$work")
session="$work/gui/gui.ardour"
ardour_home_use "$work/home" "$bundle"

# What Ardour's first run leaves behind, so that it starts without its welcome wizard and audio
# set-up dialog: the marker of an earlier run, and the Dummy backend as the engine last used (with
# the device the session was made with).
touch "$XDG_CONFIG_HOME/ardour7/.a7"
ardour_home_config '  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Sine Wave" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>'

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT

private_xvfb_start "$work" -screen 0 1920x1400x24 -noreset
pids+=("$private_xvfb_pid")
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)

shot() { import -window root "$work/$1.png" 2> /dev/null || true; }

# Polls a command until it succeeds; fails after the given seconds.
wait_for() { # wait_for SECONDS COMMAND...
  local end=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.25
  done
}

# Lookups in the window system. A window found a moment ago can be gone, or replaced, by the time
# it is asked about (windows and their children come and go while Ardour opens a plug-in window),
# and xdotool, xwininfo and xprop then fail with BadWindow. So every lookup goes through x_lookup,
# which runs the whole lookup, the search included, again until it gives an answer.
x_lookup() { # x_lookup COMMAND...: prints the command's output
  local answer
  for _ in $(seq 40); do
    if answer=$("$@" 2> /dev/null) && [ -n "$answer" ]; then
      echo "$answer"
      return 0
    fi
    sleep 0.25
  done
  return 1
}

# One try each; they fail when the window is gone or nothing matches.
first_visible() { xdotool search --onlyvisible --name "$1" | head -n1; }
# The plug-in window and the plug-in's own X window in it (the innermost child at its top left).
plugin_windows() {
  local window view
  window=$(first_visible Quillmar) &&
    view=$(xwininfo -tree -id "$window" |
             awk '$1 ~ /^0x/ && / [0-9]+x[0-9]+\+0\+0 / { id = $1 } END { print id }') &&
    [ -n "$view" ] && echo "$window $view"
}
window_size() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { if (w) print w "x" h }'; }
window_name() { xdotool getwindowname "$1"; }
window_hints() { xprop -id "$1" WM_NORMAL_HINTS; }

visible_window() { x_lookup first_visible "$1"; }
size_of() { x_lookup window_size "$1"; }
hints() { x_lookup window_hints "$1"; }
# For polling: the search, tried once.
has_window() { [ -n "$(first_visible "$1" 2> /dev/null)" ]; }
# Succeeds when a search ran through and found no visible window of that name (xdotool fails both
# when nothing matches and on an X error, which it reports).
no_window() { local error; ! error=$(xdotool search --onlyvisible --name "$1" 2>&1 > /dev/null) && [ -z "$error" ]; }

log "starting Ardour on $DISPLAY"
ardour "$session" > "$work/ardour.log" 2>&1 &
ardour_pid=$!
pids+=("$ardour_pid")
wait_for 240 has_window '^gui - Ardour' || { shot no-main-window; echo "Ardour's main window did not appear" >&2; exit 1; }
main=$(visible_window '^gui - Ardour') || { shot no-main-window; echo "Ardour's main window is gone" >&2; exit 1; }
log "main window $main"
# Ardour's main window title starts with "*" while the session has unsaved changes.
title() { x_lookup window_name "$main"; }
dirty() { [[ "$(title)" == \** ]]; }
not() { ! "$@"; }
sleep 2
shot 1-main

# The mark itself, shown with a change Ardour surely counts: a marker (Tab in the editor), saved.
xdotool windowactivate --sync "$main"
xdotool key --clearmodifiers Tab
check "a new marker marks the session modified (\"*\" in the title)" wait_for 5 dirty
xdotool key --clearmodifiers ctrl+s
check "and saving clears the mark" wait_for 5 not dirty

# The mixer (Alt+M); T1's Quillmar is the first entry of the first strip's processor box.
xdotool windowactivate --sync "$main"
xdotool key --clearmodifiers alt+m
sleep 2
shot 2-mixer
open_editor() {
  xdotool mousemove --window "$main" 333 206 click --repeat 2 --delay 80 1
  wait_for 30 has_window 'Quillmar'
}
check "the plug-in window opens from the mixer strip" open_editor
find_plugin_windows() {
  local windows
  windows=$(x_lookup plugin_windows) || { shot no-plugin-view; echo "no plug-in window with a view" >&2; exit 1; }
  read -r plugin view <<< "$windows"
}
find_plugin_windows
log "plug-in window $plugin, view $view: $(size_of "$view")"
shot 3-single-view
check "the single view is 500 x 590" [ "$(size_of "$view")" = 500x590 ]
not_pinned() { local h; h=$(hints "$plugin") && ! grep -q 'maximum size' <<< "$h"; }
check "the window's size hints set no maximum: $(hints "$plugin" | grep -E 'minimum|maximum' | tr -s '\t ' ' ')" not_pinned

# The single view may be resized by the window manager now, but goes back to its one size.
view_is() { [ "$(size_of "$view")" = "$1" ]; }
xdotool windowsize "$plugin" 800 800
sleep 1
check "a resized single view goes back to 500 x 590" wait_for 10 view_is 500x590

# "Master View" (the label at (410, 10, 80, 20)).
xdotool mousemove --window "$view" 450 20 click 1
check "Master View grows the view to 1200 x 700" wait_for 10 view_is 1200x700
shot 4-master-view
check "and the window's size hints still do not pin it" not_pinned

# A size of the user's, given through the window manager: the view follows and it is stored.
settings="$HOME/Kestervane Audio/Quillmar.settings"
stored() { grep -q "name=\"masterViewWidth\" val=\"$1\"" "$settings" 2> /dev/null &&
             grep -q "name=\"masterViewHeight\" val=\"$2\"" "$settings"; }
window=$(size_of "$plugin") || { shot no-plugin-window; echo "the plug-in window $plugin is gone" >&2; exit 1; }
bar=$((${window#*x} - 700))
xdotool windowsize "$plugin" 1300 $((690 + bar))
check "a resize to 1300 x 690 reaches the view" wait_for 10 view_is 1300x690
check "and is stored as the user's size" wait_for 10 stored 1300 690

# Closed by a window manager's close request (openbox: Alt+F4), opened again.
xdotool windowactivate --sync "$plugin"
xdotool key --clearmodifiers alt+F4
check "the window closes" wait_for 10 no_window Quillmar
check "the plug-in window opens again" open_editor
find_plugin_windows
sleep 1
shot 5-reopened
legal() {
  local w h
  IFS=x read -r w h <<< "$(size_of "$view")"
  [ "$w" -ge 1000 ] && [ "$w" -le 2400 ] && [ "$h" -ge 640 ] && [ "$h" -le 1200 ]
}
check "reopened, the master view has a legal size: $(size_of "$view")" wait_for 10 legal
check "the stored size is still the user's 1300 x 690" stored 1300 690

# The first click into the reopened window is a right-click on the first sidebar name (at
# (16, 9, 100, 23)); typing goes into the rename field at once.
dirty_before_rename=no
dirty && dirty_before_rename=yes
xdotool mousemove --window "$view" 66 20 click 3
sleep 0.5
xdotool type --delay 40 "Lead Vox"
xdotool key Return
sleep 1
shot 6-renamed

# Whether Ardour counts the rename as an unsaved change is reported, not checked: the plug-in
# can only tell the host its state changed, and what the host makes of it is the host's.
if [ $dirty_before_rename = yes ]; then
  echo "fact  the session was marked modified already before the rename; the rename tells nothing"
elif wait_for 3 dirty; then
  echo "fact  Ardour marks the session modified after the rename (title \"$(title)\")"
else
  echo "fact  Ardour does not mark the session modified after the rename (title \"$(title)\")"
fi

# Saved with the session: Ctrl+S in the main window, then the plug-in's own state in the file.
xdotool windowactivate --sync "$main"
xdotool key --clearmodifiers ctrl+s
renamed_in_session() {
  python3 - "$session" << 'PY'
import base64, re, sys
xml = open(sys.argv[1], encoding="utf-8").read()
names = [re.search(rb'savedTrackName="([^"]*)"', base64.b64decode(c)).group(1).decode()
         for c in re.findall(r"<chunk>([^<]*)</chunk>", xml)]
sys.exit(0 if sorted(names) == ["Lead Vox", "Track", "Track", "Track"] else 1)
PY
}
check "the session saves the renamed row's name (\"Lead Vox\") once" wait_for 20 renamed_in_session

xdotool key --clearmodifiers ctrl+q
wait_for 60 bash -c "! kill -0 $ardour_pid 2> /dev/null" || echo "Ardour did not quit within a minute"
check "the stored size is still the user's after Ardour quits" stored 1300 690

log "done"
[ $failures -eq 0 ] || { echo "$failures check(s) failed; screenshots in $work" >&2; exit 1; }
echo PASS
