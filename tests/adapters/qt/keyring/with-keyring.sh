#!/bin/sh
# Runs the keyring test binary twice: once with no session bus at all (no keyring can be
# reached), then inside a private D-Bus session with a gnome-keyring of its own, unlocked with a
# throwaway password and kept in a temporary folder, so the user's keyring is never touched.
# Works as root and without a display.
set -eu
test_binary=$1
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT INT TERM
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" \
    "$test_binary" --gtest_filter='KeyringUnreachable.*' "$@"

# dbus-daemon may warn that it cannot raise its file limit in a container; that is harmless.
# The keyring daemon leaves its session's process on its own and outlives the session (holding
# whatever the test's caller gave it, such as a lock), so it is ended here: the one whose runtime
# folder is this run's.
dbus-run-session -- sh -c '
    printf %s throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    status=0
    "$0" --gtest_filter="Keyring.*" "$@" || status=$?
    for process in /proc/[0-9]*; do
        [ "$(cat "$process/comm" 2>/dev/null)" = gnome-keyring-d ] || continue
        tr "\0" "\n" <"$process/environ" 2>/dev/null |
            grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" && kill "${process#/proc/}"
    done
    exit $status' "$test_binary" "$@"
