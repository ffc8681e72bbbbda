#!/usr/bin/env bash
# The README's commands as a reader types them, from the source folder, with their results
# checked: what the reader is told to expect is what each one does.
#   as-written.sh SOURCE run          ./ks run without a display: the tour, its pictures
#   as-written.sh SOURCE run-bluez    ./ks run --bluez without a display: the same tour that way
#   as-written.sh SOURCE commands     the app's --help, cmake --install, the package, ./ks build
#                                     and ./ks soak
set -euo pipefail
cd "$1"
what=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$scratch/out.log" ] && { echo "--- what it printed:"; cat "$scratch/out.log"; }
    exit 1
}

# Runs the command as typed, with its output kept; fails unless it ends with exit code 0.
typed() {
    echo "\$ $*"
    "$@" >"$scratch/out.log" 2>&1 || fail "'$*' ended with exit code $?"
}

# No display and no desktop session: the trial profile and everything the app keeps in the
# temporary folder go with the scratch folder.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$scratch"
          DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus")

# The tour says there is no display, ends with 0 and prints the folder that holds a picture of
# every step and the status-line log.
took_the_tour() {
    grep -qi "no display" "$scratch/out.log" || fail "it did not say that there is no display"
    local folder=""
    while read -r path; do
        path=${path%.}
        [ -d "$path" ] && folder=$path
    done < <(grep -o '/[^ "'\'']*' "$scratch/out.log")
    [ -n "$folder" ] || fail "it printed no folder of pictures"
    local pictures
    pictures=$(find "$folder" -maxdepth 1 -name '*.png' -size +0 | wc -l)
    [ "$pictures" -ge 20 ] || fail "$folder holds $pictures pictures, not one of every step"
    for picture in "$folder"/*.png; do
        [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
            fail "$picture is no PNG picture"
    done
    find "$folder" -maxdepth 1 -name '*.log' -size +0 | grep -q . ||
        fail "$folder holds no status-line log"
    echo "took the tour: $pictures pictures and the status log in $folder"
}

case "$what" in
run)
    typed "${headless[@]}" ./ks run
    took_the_tour
    ;;
run-bluez)
    typed "${headless[@]}" ./ks run --bluez
    took_the_tour
    ;;
commands)
    typed build/dev/app/kerbsentinel --help
    head -1 "$scratch/out.log" | grep -q "^Usage: kerbsentinel" || fail "--help shows no usage"
    for option in --simulate --real-bluetooth --profile --lang --backup --restore; do
        grep -q -- "$option" "$scratch/out.log" || fail "--help does not list $option"
    done

    typed cmake --install build/dev --prefix "$scratch/prefix"
    id=org.kerbsentinel.Kerbsentinel
    for file in bin/kerbsentinel share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
        share/icons/hicolor/256x256/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg; do
        [ -s "$scratch/prefix/$file" ] || fail "cmake --install put no $file in place"
    done
    version=$(QT_QPA_PLATFORM=offscreen "$scratch/prefix/bin/kerbsentinel" --version) ||
        fail "the installed program does not run"

    typed cmake --build build/dev --target package
    deb="build/dev/kerbsentinel_${version#kerbsentinel }_$(dpkg --print-architecture).deb"
    [ "$deb" -nt "$scratch" ] || fail "the package line made no $deb"
    dpkg-deb --field "$deb" Package | grep -qx kerbsentinel || fail "$deb is no package of the app"

    typed ./ks build
    typed ./ks soak 100
    echo "--help, cmake --install, the package, ./ks build and ./ks soak work as written"
    ;;
*)
    echo "as-written.sh: run, run-bluez or commands, not '$what'" >&2
    exit 2
    ;;
esac
