#!/usr/bin/env bash
# A world without the demo's garage gateway: the tour cannot tap it among the gateways found
# nearby, so it stops at that step and says why, instead of tapping a row that is not there.
#   tour-stops-without-the-garage.sh TOUR
set -euo pipefail
tour=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cat >"$folder/world.json" <<'WORLD'
{"latency": 0.05, "gateways": [
  {"identifier": "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02", "name": "courtyard", "rssi": -67,
   "key": "246810", "vehicles": [{"name": "City Step", "address": "D1:7A:22:31:0B:03"}]}]}
WORLD
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$folder" QT_QPA_PLATFORM=offscreen \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-bus" \
    "$tour" --simulate="$folder/world.json" "$folder/tour" >"$folder/out.log" 2>&1 || status=$?
cat "$folder/out.log"
if [ "$status" -ne 1 ]; then
    echo "the tour ended with $status, not 1"
    exit 1
fi
grep -q "stopped at step 05-home-connecting: the garage gateway was not found nearby" \
    "$folder/out.log" || { echo "the tour did not say which gateway it missed"; exit 1; }
echo "the tour stopped and named the missing gateway"
