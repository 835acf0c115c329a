# shellcheck shell=bash
# apt-get as root for scripts/setup.sh, which sources this file.
#
# A fresh Debian desktop installs its updates just after boot. While that holds apt's or dpkg's lock,
# apt-get stops at once with an error that names the lock file (apt's own DPkg::Lock::Timeout covers
# dpkg's lock but not the package lists' one, and waits silently under -qq). apt_get therefore runs
# apt-get again every few seconds while its error names a lock, saying that it waits, for up to
# apt_lock_wait seconds.

apt_lock_wait=600 # seconds
apt_lock_retry=5

# The lock files of the package lists, the download cache and dpkg (dpkg's "lock-frontend" shares
# the name's start), where this machine's apt keeps them, one a line.
apt_lock_files() {
  local lists archives status
  eval "$(apt-config shell lists Dir::State::Lists/d archives Dir::Cache::Archives/d status Dir::State::status/f)"
  printf '%s\n' "${lists}lock" "${archives}lock" "${status%/*}/lock"
}

# apt_get ARGS...: apt-get ARGS as root, non-interactive; returns apt-get's status. Stops the script
# when there is no way to root, or when the package manager is still busy after apt_lock_wait seconds.
apt_get() {
  local sudo=() errors locks busy status start=$SECONDS next_note=60 waiting=
  if [ "$(id -u)" != 0 ]; then
    command -v sudo > /dev/null ||
      { echo "setup.sh: 'apt-get $*' needs root: run the set-up as root, or install sudo" >&2; exit 1; }
    sudo=(sudo)
  fi
  errors=$(mktemp)
  locks=$(apt_lock_files)
  while :; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2> "$errors" || status=$?
    busy=
    [ "$status" = 0 ] || busy=$(grep -m1 -F "$locks" "$errors") || true
    if [ -z "$busy" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      [ -z "$waiting" ] || echo "setup.sh: waited $((SECONDS - start)) s for the package manager" >&2
      return "$status"
    fi
    if [ $((SECONDS - start)) -ge "$apt_lock_wait" ]; then
      rm -f "$errors"
      echo "setup.sh: the package manager is still busy after $((SECONDS - start)) s (${busy#E: });" \
        "run the set-up again once it is done" >&2
      exit 1
    fi
    if [ -z "$waiting" ]; then
      waiting=1
      echo "setup.sh: another program is using the package manager (${busy#E: }); waiting for it," \
        "for up to ${apt_lock_wait} s" >&2
    elif [ $((SECONDS - start)) -ge "$next_note" ]; then
      echo "setup.sh: still waiting for the package manager ($((SECONDS - start)) s so far)" >&2
      next_note=$((next_note + 60))
    fi
    sleep "$apt_lock_retry"
  done
}
