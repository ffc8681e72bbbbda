#!/usr/bin/env bash
# The whole tour on the app's real Bluetooth code (QtBluetooth, D-Bus) against the BlueZ
# stand-in on a private system bus, with no display and in a home of its own. On failure the
# tour's pictures and status log are kept and named.
#   tour.sh STANDIN TOUR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
standin=$1
tour=$2
home=$(mktemp -d)
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$home" QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" \
    "$here/../../../adapters/standin/with-standin.sh" "$standin" -- \
    "$tour" --real-bluetooth --profile="$home/profile" "$home/tour" >"$home/out.log" 2>&1 || {
    cat "$home/out.log"
    echo "--- the status log:"
    cat "$home/tour/status.log" 2>/dev/null || true
    echo "the tour over the real Bluetooth code did not finish; its pictures are in $home/tour"
    exit 1
}
grep 'The tour went through every step' "$home/out.log"
rm -rf "$home"
