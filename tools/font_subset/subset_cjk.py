#!/usr/bin/env python3
"""Cuts the CJK font collection down to the characters the game can show.

usage: subset_cjk.py SOURCE.ttc TERMS.csv OUT.ttc

Every face of the collection (Japanese, Korean, Simplified and Traditional Chinese, in that
order) keeps the characters of the whole term table plus printable ASCII (numbers, prices and
names the game writes itself). Then every character of the Korean, Japanese and Chinese
columns is looked up in its own face: one that is missing fails the build, naming the term,
so a text can never turn into empty boxes on screen.
"""
import csv
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

# Column of the term table shown with each face of the collection.
FACE_COLUMNS = {0: "JAPANESE", 1: "KOREAN", 2: "S_CHINESE", 3: "T_CHINESE"}


def read_terms(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def wanted_characters(terms):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for row in terms:
        for value in row.values():
            chars.update(value or "")
    chars.discard("\n")
    chars.discard("\r")
    return chars


def subset_face(font, chars):
    options = subset.Options()
    options.hinting = False  # drawn at a few sizes by a rasteriser that ignores the hints
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)


def missing_glyphs(font, terms, column):
    cmap = font.getBestCmap()
    faults = []
    for row in terms:
        for ch in row.get(column) or "":
            if ch in "\r\n" or ord(ch) < 0x80:
                continue  # Latin letters and digits have their own font
            if ord(ch) not in cmap:
                faults.append(f'term "{row["Key"]}" ({column}): no glyph for U+{ord(ch):04X} "{ch}"')
    return faults


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    source, terms_path, out = argv[1:]
    terms = read_terms(terms_path)
    chars = wanted_characters(terms)
    collection = TTCollection(source)
    faults = []
    for index, font in enumerate(collection.fonts):
        subset_face(font, chars)
        if index in FACE_COLUMNS:
            faults += missing_glyphs(font, terms, FACE_COLUMNS[index])
    if faults:
        for fault in faults:
            print(f"{terms_path}: {fault}", file=sys.stderr)
        return 1
    collection.save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
