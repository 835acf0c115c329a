#!/usr/bin/env bash
# Runs a command on a private Xvfb server without a window manager, with HOME in a fresh folder
# (so that settings files start from nothing), and stops the server afterwards.
set -euo pipefail

workdir=$(mktemp -d)
cleanup() {
  if [[ -n "${private_xvfb_pid:-}" ]]; then kill "$private_xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$workdir"
}
trap cleanup EXIT

# A free display of its own (never :0); parallel runs cannot collide.
source "$(dirname "$0")/../../scripts/private-xvfb.sh"
private_xvfb_start "$workdir" -screen 0 1920x1400x24 -noreset

# A bare server lacks the window-manager atoms that the framework looks up.
for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE \
  _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
  xprop -root -f "$atom" 32a -set "$atom" "$atom"
done

mkdir -p "$workdir/home"
export HOME="$workdir/home"
"$@"
