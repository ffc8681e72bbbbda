#!/usr/bin/env bash
# Runs the app under a headless Wayland compositor (Weston, drawing in memory), takes a picture of
# the compositor's screen once Home is up, and checks that the app drew it: the welcome's button
# in the app's tint. Usage: home-under-weston.sh APP PNG-CHECKER
# Exits 77 (skipped) when Weston or Qt's Wayland plugin is not installed.
set -euo pipefail
app=$(realpath "$1")
check=$(realpath "$2")

command -v weston >/dev/null && command -v weston-screenshooter >/dev/null || {
    echo "weston is not installed (./ks installs it)"
    exit 77
}
qmake_plugins=$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' -print -quit 2>/dev/null)
[ -n "$qmake_plugins" ] || {
    echo "Qt's Wayland plugin (qt6-wayland) is not installed"
    exit 77
}

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=kerbsentinel-test
weston_pid=
app_pid=
finish() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# A phone's screen, 360 × 720, drawn by the CPU; --debug lets the screenshooter in.
weston --backend=headless-backend.so --use-pixman --width=360 --height=720 --socket=$socket \
    --idle-time=0 --no-config --debug --log="$work/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log"; exit 1; }
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "weston did not start"; exit 1; }
export WAYLAND_DISPLAY=$socket

# The app on the simulated gateways in a fresh profile: Home shows its welcome, on Tuesday 08:00
# by the phone's clock whatever the time of day.
QT_QPA_PLATFORM=wayland "$app" --simulate --appearance=light --lang=en --local-time=20800 \
    --profile="$work/profile" >"$work/app.log" 2>&1 &
app_pid=$!

# Pictures until one shows the app (it takes a moment to start and draw).
cd "$work"
for _ in $(seq 40); do
    sleep 0.5
    kill -0 "$app_pid" 2>/dev/null || { echo "the app ended:"; cat "$work/app.log"; exit 1; }
    rm -f wayland-screenshot-*.png
    weston-screenshooter >/dev/null 2>&1 || continue
    picture=$(ls wayland-screenshot-*.png 2>/dev/null | head -1)
    [ -n "$picture" ] || continue
    if "$check" "$picture"; then
        echo "Home drawn under Wayland ($picture)"
        grep -i "wayland" "$work/app.log" || true
        exit 0
    fi
done
echo "no picture showed the app's Home; the last:"
"$check" "$picture" --explain || true
cat "$work/app.log"
exit 1
