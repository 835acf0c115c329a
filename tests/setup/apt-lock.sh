#!/usr/bin/env bash
# setup.sh's apt-get waits while another program holds apt's or dpkg's lock, says so, and goes on
# once the lock is free; it gives up, saying why, when the lock stays held too long. Real apt-get
# and real locks, on a private apt configuration (lock files of its own, no sources), so that the
# machine's package manager and lists stay untouched. Usage: apt-lock.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
[ "$(id -u)" = 0 ] || { echo "skipped: setup.sh's apt-get runs as root"; exit 77; }

rm -rf "$work"
mkdir -p "$work"/{parts,sources.list.d,lists/partial,cache/archives/partial,dpkg,log}
: > "$work/sources.list"
: > "$work/dpkg/status"
# Read first, so that Dir::Etc::Parts keeps the machine's apt.conf.d (and its hooks) out.
cat > "$work/apt.conf" << CONF
Dir::Etc::Parts "$work/parts";
Dir::Etc::SourceList "$work/sources.list";
Dir::Etc::SourceParts "$work/sources.list.d";
Dir::State::Lists "$work/lists";
Dir::State::status "$work/dpkg/status";
Dir::Cache "$work/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
Dir::Log "$work/log";
APT::Sandbox::User "root";
CONF
export APT_CONFIG="$work/apt.conf"

holder=
trap '[ -z "$holder" ] || kill "$holder" 2> /dev/null || true' EXIT

# hold SECONDS FILE: another process takes FILE's lock the way apt and dpkg do (fcntl) and keeps it.
hold() {
  rm -f "$work/held"
  perl -MFcntl -e '
    my ($seconds, $file, $held) = @ARGV;
    open(my $handle, ">>", $file) or die "$file: $!";
    my $lock = pack("s s x![q] q q i x![q]", F_WRLCK, 0, 0, 0, 0);
    fcntl($handle, F_SETLK, $lock) or die "lock $file: $!";
    open(my $mark, ">", $held); close($mark);
    sleep $seconds;' "$1" "$2" "$work/held" &
  holder=$!
  while [ ! -e "$work/held" ]; do sleep 0.05; done
}

failures=0
# expect NAME LOCK HELD_FOR WAIT_BOUND STATUS TEXT... -- APT_GET_ARGS...: while another process holds
# LOCK for HELD_FOR seconds, setup.sh's apt_get ends with STATUS, and its output holds every TEXT.
expect() {
  local name=$1 lock=$2 held_for=$3 bound=$4 expected=$5 texts=() status=0 text ok=1 began=$SECONDS
  shift 5
  while [ "$1" != -- ]; do texts+=("$1"); shift; done
  shift
  hold "$held_for" "$lock"
  (source "$source/scripts/apt.sh"; apt_lock_wait=$bound apt_lock_retry=1; apt_get "$@") > "$work/out" 2>&1 ||
    status=$?
  local took=$((SECONDS - began))
  kill "$holder" 2> /dev/null || true
  wait "$holder" 2> /dev/null || true
  [ "$status" = "$expected" ] || ok=
  for text in "${texts[@]}"; do grep -qF -- "$text" "$work/out" || ok=; done
  if [ -n "$ok" ]; then
    echo "ok: $name (status $status after $took s)"
  else
    echo "FAILED: $name: status $status after $took s (expected $expected, and each of:$(printf ' "%s"' "${texts[@]}")); it said:"
    failures=$((failures + 1))
  fi
  sed 's/^/    /' "$work/out"
}

waits="another program is using the package manager"
expect "the package lists locked for 2 s" "$work/lists/lock" 2 60 0 \
  "$waits (Could not get lock $work/lists/lock. It is held by process" "waited" -- update -qq
expect "dpkg locked for 2 s" "$work/dpkg/lock-frontend" 2 60 0 \
  "$waits (Could not get lock $work/dpkg/lock-frontend" "waited" -- install -y -qq
expect "the download cache locked for 2 s" "$work/cache/archives/lock" 2 60 0 \
  "$waits (Could not get lock $work/cache/archives/lock" "waited" -- install -y -qq
expect "dpkg locked for longer than the wait" "$work/dpkg/lock-frontend" 60 2 1 \
  "$waits" "the package manager is still busy after" "run the set-up again once it is done" -- install -y -qq

[ "$failures" = 0 ]
