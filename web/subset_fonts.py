#!/usr/bin/env python3
"""Cuts the game's fonts down for the web: Latin letters, punctuation, and every
character that the art's texts use, so the page loads a fraction of the full fonts.

usage: subset_fonts.py OUT_DIR ART_DIR FONT.ttf...
Each font is written as OUT_DIR/<same name>. Glyph outlines, metrics and
kerning of the kept characters are unchanged, so text lays out as in the
native builds; hinting is dropped (the game draws outlines, it never hints).
"""

import json
import pathlib
import sys

from fontTools import subset

# Basic Latin, Latin-1, Latin Extended-A, general punctuation (dashes, quotes,
# ellipsis), the euro and trade marks, arrows and a few symbols.
RANGES = [
    (0x0020, 0x007E),
    (0x00A0, 0x017F),
    (0x2010, 0x2027),
    (0x2030, 0x203A),
    (0x20AC, 0x20AC),
    (0x2122, 0x2122),
    (0x2190, 0x2193),
    (0x2212, 0x2212),
]


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def used_characters(art_dir):
    chars = set()
    for path in sorted(pathlib.Path(art_dir).rglob("*.json")):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        for s in strings(doc):
            chars.update(ord(c) for c in s if ord(c) >= 0x20)
    return chars


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir = pathlib.Path(argv[1])
    out_dir.mkdir(parents=True, exist_ok=True)
    unicodes = used_characters(argv[2])
    for lo, hi in RANGES:
        unicodes.update(range(lo, hi + 1))

    options = subset.Options()
    options.hinting = False
    options.layout_features = ["*"]
    options.name_IDs = ["*"]  # keeps the copyright and licence records
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's timestamp
    for font_path in argv[3:]:
        font = subset.load_font(font_path, options)
        sub = subset.Subsetter(options)
        sub.populate(unicodes=sorted(unicodes))
        sub.subset(font)
        subset.save_font(font, str(out_dir / pathlib.Path(font_path).name), options)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
