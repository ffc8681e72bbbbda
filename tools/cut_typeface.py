#!/usr/bin/env python3
"""Cuts the app's own faces, ui/fonts/InterLatin-WEIGHT.otf, from the system's Inter faces (Debian's
fonts-inter): only the Latin letters and the punctuation and signs the app's texts use, in the four
weights the screens draw with, under the family name "Inter Latin". Run by hand when the texts need
a character the cut lacks (the typeface test tells), with Debian's python3-fonttools, and commit
the faces it writes:

    /usr/bin/python3 tools/cut_typeface.py [FOLDER_OF_INTER_FACES]

The full face maps all of itself into memory through the kernel's read-around and copies its
layout tables for every size it is drawn at; the cut keeps a third of it. Outlines, hints, metrics,
kerning and the layout features of the kept glyphs stay as they are, so Latin text draws exactly as
in the full face. A character the cut lacks is drawn from the full face, which the app names next
(UiSystemFont). The copyright, licence and its address stay in the face's names: the SIL Open Font
License asks that they go with every modified version.
"""

import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin, Latin-1, Latin Extended-A (the letters of the European languages written in Latin),
# Romanian's comma-below letters, the spacing accents, the capital sharp s, general punctuation
# (dashes, quotes, the bullet, the ellipsis), the euro sign, the trade mark sign, the arrows, the
# minus sign and the replacement character. Latin Extended-B (African, Pinyin and old letters) is
# left to the full face: a fifth of the glyphs, whose outlines, kerning and per-face tables every
# start would map and copy.
UNICODES = ("U+0020-007E,U+00A0-017F,U+0218-021B,U+02C6-02DD,U+1E9E,U+2000-206F,U+20AC,U+2122,"
            "U+2190-2193,U+2212,U+FFFD")

# Copyright, family, style, unique name, full name, version, PostScript name, licence and its
# address, typographic family and style.
KEPT_NAMES = [0, 1, 2, 3, 4, 5, 6, 13, 14, 16, 17]

FAMILY = "Inter Latin"
WEIGHTS = ("Regular", "Medium", "SemiBold", "Bold")
FONTS = pathlib.Path(__file__).resolve().parent.parent / "ui" / "fonts"


def cut(source, target, family):
    options = subset.Options()
    options.name_IDs = KEPT_NAMES
    options.name_languages = [0x409]
    options.notdef_outline = True
    # The source's own dates, so that cutting the same face again gives the same file
    font = TTFont(source, recalcTimestamp=False)
    if "Inter" not in font["name"].getDebugName(1):
        sys.exit(f"cut_typeface.py: {source} is not an Inter face")
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(UNICODES))
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 16):
            record.string = record.toUnicode().replace("Inter", family)
        elif record.nameID == 6:
            record.string = record.toUnicode().replace("Inter", family.replace(" ", ""))
    font.save(target)


def main():
    faces = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/opentype/inter")
    for weight in WEIGHTS:
        target = FONTS / f"InterLatin-{weight}.otf"
        cut(faces / f"Inter-{weight}.otf", target, FAMILY)
        print(f"cut_typeface.py: wrote {target}")


if __name__ == "__main__":
    main()
