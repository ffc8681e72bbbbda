#!/bin/sh
# Installs the app into a scratch prefix as `cmake --install` would for a package, then checks
# that the launcher entry and the software-centre description are valid and name what was
# installed: the program and its icon.
#   validate.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.kerbsentinel.Kerbsentinel
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml"
test -x "$prefix/bin/kerbsentinel" || { echo "no program installed" >&2; exit 1; }
for icon in 256x256/apps/$id.png scalable/apps/$id.svg; do
    test -s "$prefix/share/icons/hicolor/$icon" || { echo "no icon $icon" >&2; exit 1; }
done
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
test -x "$prefix/bin/${exec_line%% *}" || { echo "Exec names no installed program" >&2; exit 1; }
