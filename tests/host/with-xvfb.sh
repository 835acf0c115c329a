#!/usr/bin/env bash
# Runs a command on a private Xvfb server without a window manager, with HOME in a fresh folder
# (so that settings files start from nothing), and stops the server afterwards.
set -euo pipefail

workdir=$(mktemp -d)
cleanup() {
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# -displayfd picks a free display and tells which one; parallel runs cannot collide.
Xvfb -displayfd 3 -screen 0 1920x1400x24 -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$workdir/display" ]] && break
  sleep 0.05
done
[[ -s "$workdir/display" ]] || { echo "Xvfb did not start:" >&2; cat "$workdir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$workdir/display")"

# A bare server lacks the window-manager atoms that the framework looks up.
for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE \
  _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
  xprop -root -f "$atom" 32a -set "$atom" "$atom"
done

mkdir -p "$workdir/home"
export HOME="$workdir/home"
"$@"
