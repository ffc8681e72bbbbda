#!/usr/bin/env bash
# Makes the Debian package from a built tree as `cmake --build BUILD --target package` does (into a
# scratch folder, so the build's own package is left alone), unpacks it into a scratch root as dpkg
# would install it, runs the program from there, and lets lintian judge the package: warnings are
# shown, an error fails the test. Usage: deb.sh BUILD_DIR
# Exits 77 (skipped) when dpkg-dev or lintian is not installed.
set -euo pipefail
build=$(realpath "$1")

for tool in dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed (./ks installs it)"
        exit 77
    }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same configuration the `package` target hands to cpack; the tree is already built, so only
# the install, the stripping and the compressing are done here.
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
debs=("$work"/out/kerbsentinel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "cpack made no single package:"
    ls "$work/out"
    cat "$work/cpack.log"
    exit 1
}
deb=${debs[0]}
echo "made $(basename "$deb") ($(stat -c %s "$deb") bytes)"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends

fail() {
    echo "$*"
    exit 1
}

# Its dependencies were named from what the program links.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libqt6bluetooth6 libqt6multimedia6 libzxing2 libsodium23 libc6; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends does not name $library: $depends"
done

# Installed into a scratch root, the program runs from there, and the desktop finds its entry,
# icon and description where it looks.
root=$work/root
dpkg-deb -x "$deb" "$root"
version=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/kerbsentinel" --version) ||
    fail "the installed program did not run"
echo "installed program: $version"
[ "$version" = "kerbsentinel $(dpkg-deb --field "$deb" Version)" ] ||
    fail "the installed program reports '$version', the package $(dpkg-deb --field "$deb" Version)"
# The plugins lie where the installed program looks for them: the same place relative to the
# program as in the build tree, where the app's tests find them from the program's folder. They
# need nothing of the program's, and the program itself does not bring their libraries (the QR
# reader's among them) at start-up.
plugins=$(realpath --relative-to="$build/app" "$(dirname "$(find "$build/lib" -name libks_camera.so)")")
for plugin in libks_camera.so libks_bluetooth.so; do
    plugin=$root/usr/bin/$plugins/$plugin
    [ -f "$plugin" ] || fail "a plugin is not where the program looks for it: $plugin"
    ! ldd -r "$plugin" 2>&1 | grep -E "undefined symbol|not found" ||
        fail "$(basename "$plugin") does not load by itself"
done
needed=$(readelf -d "$root/usr/bin/kerbsentinel" | grep NEEDED || true)
for library in libQt6Multimedia libQt6Bluetooth libZXing; do
    ! grep -q "$library" <<<"$needed" || fail "the program itself links $library"
done
id=org.kerbsentinel.Kerbsentinel
for file in share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/256x256/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg \
    share/doc/kerbsentinel/copyright share/doc/kerbsentinel/changelog.gz \
    share/man/man1/kerbsentinel.1.gz; do
    [ -s "$root/usr/$file" ] || fail "the package lacks /usr/$file"
done

# Lintian's judgement: no error (it then ends with 1, and with 2 when it could not look); its
# warnings are shown for whoever reads the log.
status=0
lintian --tag-display-limit 0 --fail-on error "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
[ "$status" -eq 0 ] && ! grep -q '^E:' "$work/lintian.log" ||
    fail "lintian found errors in the package (or could not look at it: $status)"
echo "lintian: no errors"
