#!/usr/bin/env python3
"""Draws the country flags of the sample world (the loading screens are painted by build/tools/screengen/make_screens).

Usage:
  tools/make_flags.py [gfx folder]                 the sample world's flags (data/gfx/)
  tools/make_flags.py --countries FILE gfx-folder  one flag per tag of a countries.txt (the stress world's)

- flags/TAG.tga: 96 x 64, 32-bit, opaque: the twelve countries' own designs (stripes, crosses, a saltire, a canton,
  a disc) in their colours, and the rebels' black flag with a red bend. Other tags get a design and two colours
  chosen from the tag's letters, so that the same tag always gets the same flag.
"""
import os
import re
import sys

from make_textures import tga

FLAG_WIDTH = 96
FLAG_HEIGHT = 64

WHITE = (245, 245, 240)
GOLD = (235, 190, 40)
BLACK = (20, 20, 20)
RED = (190, 30, 35)


def horizontal(*colours):
    return lambda x, y: colours[y * len(colours) // FLAG_HEIGHT]


def vertical(*colours):
    return lambda x, y: colours[x * len(colours) // FLAG_WIDTH]


def nordic_cross(field, cross, border=None):
    def pixel(x, y):
        in_cross = 26 <= x < 42 or 24 <= y < 40
        in_inner = 30 <= x < 38 or 28 <= y < 36
        if border and in_cross and not in_inner:
            return border
        return cross if in_cross else field
    return pixel


def saltire(field, cross):
    return lambda x, y: cross if abs(x * 2 - y * 3) < 14 or abs((FLAG_WIDTH - 1 - x) * 2 - y * 3) < 14 else field


def canton(field, corner, mark):
    def pixel(x, y):
        if x < 40 and y < 32:
            return mark if (x - 20) ** 2 + (y - 16) ** 2 < 64 else corner
        return field if (y // 8) % 2 == 0 else WHITE
    return pixel


def disc(field, centre):
    return lambda x, y: centre if (x - 48) ** 2 + (y - 32) ** 2 < 18 ** 2 else field


def bend(field, band):
    return lambda x, y: band if abs(x * 2 - y * 3) < 12 else field


def quartered(a, b):
    return lambda x, y: a if (x < 48) == (y < 32) else b


SAMPLE_FLAGS = {
    "FRA": vertical((30, 60, 150), WHITE, (200, 40, 50)),
    "GBR": saltire((30, 40, 120), WHITE),
    "VAL": horizontal((120, 30, 30), (210, 150, 40), (210, 150, 40), (120, 30, 30)),
    "OST": nordic_cross((100, 110, 120), BLACK, GOLD),
    "SAR": disc((30, 140, 130), (230, 190, 90)),
    "KES": horizontal((150, 60, 140), WHITE),
    "TOR": canton((235, 225, 200), (140, 20, 20), GOLD),
    "MIR": nordic_cross((80, 160, 70), WHITE),
    "HAL": nordic_cross((60, 120, 200), (250, 220, 40)),
    "DUN": quartered((110, 80, 50), (190, 40, 50)),
    "CAS": horizontal((200, 80, 40), (250, 210, 0), (200, 80, 40)),
    "NAR": vertical((170, 170, 90), (60, 60, 60)),
    "REB": bend(BLACK, RED),
}

DESIGNS = [horizontal, vertical, nordic_cross, saltire, disc, bend, quartered]


def opaque(design):
    return lambda x, y: design(x, y) + (255,)


def generated_flag(tag):
    """A design and two colours from the tag's letters."""
    code = sum((ord(c) - 64) * 31 ** i for i, c in enumerate(tag))
    first = (40 + code * 37 % 190, 40 + code * 53 % 190, 40 + code * 71 % 190)
    second = tuple(255 - c for c in first)
    return DESIGNS[code % len(DESIGNS)](first, second)


def write_flags(folder, designs):
    os.makedirs(os.path.join(folder, "flags"), exist_ok=True)
    for tag, design in designs.items():
        with open(os.path.join(folder, "flags", tag + ".tga"), "wb") as out:
            out.write(tga(FLAG_WIDTH, FLAG_HEIGHT, opaque(design)))


def tags_of(countries_file):
    with open(countries_file, encoding="cp1252") as source:
        return [m.group(1) for m in re.finditer(r"^\s*([A-Z][A-Z0-9]{2})\s*=", source.read(), re.MULTILINE)]


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--countries":
        write_flags(sys.argv[3], {tag: SAMPLE_FLAGS.get(tag) or generated_flag(tag) for tag in tags_of(sys.argv[2])})
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "gfx")
    write_flags(folder, SAMPLE_FLAGS)


if __name__ == "__main__":
    main()
