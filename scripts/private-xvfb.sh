# shellcheck shell=bash
# A private Xvfb server for a test, on the first free display from :1000 up. Xvfb's own search
# (-displayfd without a display) starts at :0, and :0 is where the framework inside a plug-in
# connects when DISPLAY is unset: a program started without a display would then open windows on
# a test's server and be ended by Xlib when that server goes.
#
# Sourced (scripts/ardour-gui-test.sh, tests/host/with-xvfb.sh):
#   private_xvfb_start WORKDIR [XVFB-OPTION...]
# starts the server with the options given, exports DISPLAY and sets private_xvfb_pid; the server's
# output goes to WORKDIR/xvfb.log.
#
# Run (the unit tests' real windows, tests/ui/RealWindow.h):
#   bash scripts/private-xvfb.sh [XVFB-OPTION...]
# prints the display number once the server takes connections, then waits for the server to end.

private_xvfb_first_display=1000
private_xvfb_displays_to_try=200

private_xvfb_start() {
  local work=$1 display last=$((private_xvfb_first_display + private_xvfb_displays_to_try - 1))
  shift
  command -v Xvfb > /dev/null || { echo "Xvfb not found (Debian package xvfb)" >&2; return 1; }
  for ((display = private_xvfb_first_display; display <= last; display++)); do
    rm -f "$work/xvfb.display"
    # -displayfd with a display given takes that one only; the server writes its number once it
    # takes connections, or exits at once when another server holds it.
    Xvfb ":$display" -displayfd 3 -nolisten tcp "$@" 3> "$work/xvfb.display" > "$work/xvfb.log" 2>&1 &
    private_xvfb_pid=$!
    local end=$((SECONDS + 60))
    while [ ! -s "$work/xvfb.display" ] && kill -0 "$private_xvfb_pid" 2> /dev/null &&
      [ $SECONDS -lt $end ]; do
      sleep 0.05
    done
    if [ -s "$work/xvfb.display" ]; then
      DISPLAY=":$(head -n1 "$work/xvfb.display")"
      export DISPLAY
      return 0
    fi
    if kill -0 "$private_xvfb_pid" 2> /dev/null; then
      kill "$private_xvfb_pid" 2> /dev/null || true
      echo "Xvfb on :$display did not take connections within a minute:" >&2
      cat "$work/xvfb.log" >&2
      return 1
    fi
    wait "$private_xvfb_pid" 2> /dev/null || true
  done
  echo "no free display from :$private_xvfb_first_display to :$last; the last Xvfb said:" >&2
  cat "$work/xvfb.log" >&2
  return 1
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  private_xvfb_start "$work" "$@"
  # The caller may end this script with SIGKILL, which skips the trap: nothing is left to remove.
  rm -rf "$work"
  echo "${DISPLAY#:}"
  wait "$private_xvfb_pid" || true
fi
