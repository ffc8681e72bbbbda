#!/usr/bin/env bash
# The demo never touches the user's own data: the headless tour on the simulated gateways, run
# with a home of its own and no --profile, must finish its steps and leave that home without a
# trace of the app (settings, keys, photos). Further arguments go to the tour (--lang=de: the tour
# in German, which also fails on any text it shows without a translation). With KS_TOUR_PICTURES
# set, the tour's pictures are kept in that folder for a person to look at.
#   demo-leaves-home-alone.sh TOUR [ARGUMENT...]
set -euo pipefail
tour=$1
shift
home=$(mktemp -d)
pictures=$(mktemp -d)
trap 'rm -rf "$home" "$pictures"' EXIT
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$home" QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" \
    "$tour" "$pictures/tour" "$@" >"$pictures/out.log" 2>&1 || {
    cat "$pictures/out.log"
    echo "the tour did not finish its steps"
    exit 1
}
if [ -n "${KS_TOUR_PICTURES:-}" ]; then
    rm -rf "$KS_TOUR_PICTURES"
    mkdir -p "$(dirname "$KS_TOUR_PICTURES")"
    cp -r "$pictures/tour" "$KS_TOUR_PICTURES"
fi
left=$(cd "$home" && find . -iname '*kerbsentinel*' -o -iname '*.ini' -o -iname '*keyring*' | head)
if [ -n "$left" ]; then
    echo "the demo left the app's data in the home folder:"
    echo "$left"
    exit 1
fi
echo "the tour finished and the home folder holds nothing of the app"
