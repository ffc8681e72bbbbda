#!/usr/bin/env bash
# Takes every source text of KitText (and KitNoop) into the translation files, keyed by the
# English text itself; the English file holds only the plural forms.
#   update.sh LUPDATE SOURCE_ROOT
# lupdate writes a text's double quotes into the id attribute unescaped, which no XML reader
# (lrelease included) can read: they are escaped afterwards.
set -euo pipefail
lupdate=$1
root=$2
folders=(adapters app backup fakes fleet kit link platform protocol qr schedule screens texts ui)
options=(-silent -locations none -no-obsolete -extensions cpp,h
         -tr-function-alias 'qtTrId+=KitText,QT_TRID_NOOP+=KitNoop')
cd "$root"
for ts in app/translations/kerbsentinel_*.ts; do
    only=()
    [ "$ts" = app/translations/kerbsentinel_en.ts ] && only=(-pluralonly)
    "$lupdate" "${options[@]}" "${only[@]}" "${folders[@]}" -ts "$ts" 2>&1 |
        grep -v 'has no source' >&2 || true
    perl -pi -e 's/^(\s*<message id=")(.*?)("(?: numerus="yes")?>)$/my ($open, $id, $close) = ($1, $2, $3); $id =~ s#"#&quot;#g; "$open$id$close"/e' "$ts"
done
