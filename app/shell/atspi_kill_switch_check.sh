#!/usr/bin/env bash
# The kill switch toggled over AT-SPI in the real program, against the
# testbed backend with its seeded account, in folders of the run's own.
#   atspi_kill_switch_check.sh PROGRAM BACKEND
# Run it inside scripts/with-session: the sign-in keeps its tokens in the
# Secret Service there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..
program=$1 backend=$2

state=$(mktemp -d)
chmod 700 "$state"
backend_pid=
cleanup() {
  [[ -n "$backend_pid" ]] && kill "$backend_pid" 2>/dev/null || true
  rm -rf "$state"
}
trap cleanup EXIT

source "$root/scripts/testbed-backend.sh"
start_testbed_backend "$state" "$backend"
mkdir -p "$state/home" "$state/config" "$state/data" "$state/cache"
HOME=$state/home XDG_CONFIG_HOME=$state/config XDG_DATA_HOME=$state/data XDG_CACHE_HOME=$state/cache \
  MORVANE_CONFIG=$state/config.json \
  /usr/bin/python3 "$here/atspi_kill_switch_check.py" "$root/toolkit/ui/accessibility" "$email" "$password" \
  "$program"
