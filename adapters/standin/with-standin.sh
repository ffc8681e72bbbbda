#!/usr/bin/env bash
# Runs a command beside the BlueZ stand-in: a private system bus of its own (never the machine's,
# no root) with the stand-in serving the demo world on it, named to the command by
# DBUS_SYSTEM_BUS_ADDRESS. The bus and the stand-in end with the command, whose exit code this
# script returns.
#   with-standin.sh STANDIN [--world=WORLD.json] -- COMMAND [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
standin=$1
shift
world=()
if [ "${1:-}" != "--" ]; then
    world=("$1")
    shift
fi
[ "${1:-}" = "--" ] || { echo "usage: with-standin.sh STANDIN [--world=FILE] -- COMMAND..." >&2; exit 2; }
shift

say() { printf 'with-standin: %s\n' "$*" >&2; }

out=$(dbus-daemon --config-file="$here/system-bus.conf" --fork --print-address=1 --print-pid=1)
export DBUS_SYSTEM_BUS_ADDRESS=${out%%$'\n'*}
bus=${out##*$'\n'}
"$standin" "${world[@]}" &
pid=$!
trap 'kill '"$pid $bus"' 2>/dev/null || true' EXIT
tries=0
until dbus-send --bus="$DBUS_SYSTEM_BUS_ADDRESS" --print-reply --dest=org.freedesktop.DBus \
    / org.freedesktop.DBus.NameHasOwner string:org.bluez 2>/dev/null | grep -q 'boolean true'; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { say "the BlueZ stand-in did not start"; exit 1; }
    kill -0 "$pid" 2>/dev/null || { say "the BlueZ stand-in ended"; exit 1; }
    sleep 0.1
done
say "the BlueZ stand-in serves on $DBUS_SYSTEM_BUS_ADDRESS"
status=0
"$@" || status=$?
exit "$status"
