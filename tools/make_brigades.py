#!/usr/bin/env python3
"""Draws the pictures of the brigade templates and writes them to data/gfx/brigade/.

Usage: tools/make_brigades.py [output folder]

Each picture is 64 x 32 with a clear field: a land picture shows a rank of figures in the coat colour of its arm
(blue line infantry, white guard, green rifles, grey militia, red cavalry on horses, brown guns for artillery),
a naval picture a hull on a blue sea with its masts (three for a ship of the line, two for a frigate, one for a
transport, oars for a galley).

It also draws ../buildunit_sort.tga: 128 x 16, the column buttons of the build-unit page in four looks of 32 x 16
side by side (up, down, over, disabled), each a flat plate with a light rim.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_textures import tga  # noqa: E402

WIDTH, HEIGHT = 64, 32
CLEAR = (0, 0, 0, 0)

# name: (kind, coat colour, figures)
LAND = {
    "infantry": ((40, 70, 160), 5),
    "line_infantry": ((30, 50, 140), 6),
    "guard": ((230, 230, 235), 4),
    "rifles": ((40, 110, 50), 4),
    "militia": ((130, 130, 120), 5),
    "cavalry": ((170, 40, 40), 3),
    "artillery": ((120, 80, 40), 2),
}
# name: masts (0 for oars)
NAVAL = {"ship_of_the_line": 3, "frigate": 2, "transport": 1, "galley": 0}


def figure(x, y, left, colour):
    """A soldier 6 wide standing on the ground line: head, coat, legs."""
    dx = x - left
    if not 0 <= dx < 6:
        return None
    if 8 <= y < 12 and 1 <= dx < 5:
        return (235, 200, 160, 255)
    if 12 <= y < 22:
        return colour + (255,)
    if 22 <= y < 28 and dx in (1, 4):
        return (40, 30, 20, 255)
    return None


def horse(x, y, left):
    dx = x - left
    if 18 <= y < 24 and 0 <= dx < 14:
        return (90, 60, 30, 255)
    if 24 <= y < 29 and dx in (1, 2, 11, 12):
        return (60, 40, 20, 255)
    return None


def gun(x, y, left):
    dx = x - left
    if 17 <= y < 20 and 0 <= dx < 16:
        return (50, 50, 55, 255)
    if 20 <= y < 28 and 4 <= dx < 12 and (dx - 8) ** 2 + (y - 24) ** 2 <= 16:
        return (110, 70, 30, 255)
    return None


def land_picture(name):
    colour, count = LAND[name]
    step = WIDTH // (count + 1)

    def pixel(x, y):
        for i in range(count):
            left = step * (i + 1) - 3
            if name == "cavalry":
                part = figure(x, y + 8, left + 4, colour) or horse(x, y, left)
            elif name == "artillery":
                part = gun(x, y, left - 6) or figure(x, y, left + 12, colour)
            else:
                part = figure(x, y, left, colour)
            if part:
                return part
        if y >= 28:
            return (90, 120, 60, 255)
        return CLEAR

    return pixel


def naval_picture(name):
    masts = NAVAL[name]

    def pixel(x, y):
        if y >= 26:
            return (40, 80, 160, 255)
        if 20 <= y < 26 and 8 + (y - 20) <= x < 56 - (y - 20):
            return (100, 60, 30, 255)
        for m in range(masts):
            mx = 20 + m * 12 if masts > 1 else 32
            if x == mx and 4 <= y < 20:
                return (60, 40, 20, 255)
            if 6 <= y < 18 and mx - 5 <= x <= mx + 5 and x != mx:
                return (240, 240, 230, 255)
        if masts == 0 and 23 <= y < 30 and x % 6 == 0 and 10 <= x < 54:
            return (80, 50, 20, 255)
        return CLEAR

    return pixel


def sort_button(x, y):
    """Four looks of a flat column button: up, down (darker), over (lighter), disabled (grey)."""
    look = x // 32
    dx = x % 32
    faces = [(60, 70, 110), (40, 45, 80), (80, 95, 140), (90, 90, 90)]
    if dx in (0, 31) or y in (0, 15):
        return (200, 180, 120, 255)
    return faces[look] + (255,)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "gfx", "brigade")
    os.makedirs(folder, exist_ok=True)
    pictures = {name: land_picture(name) for name in LAND}
    pictures.update({name: naval_picture(name) for name in NAVAL})
    for name, pixel in pictures.items():
        with open(os.path.join(folder, name + ".tga"), "wb") as out:
            out.write(tga(WIDTH, HEIGHT, pixel))
    with open(os.path.join(folder, "..", "buildunit_sort.tga"), "wb") as out:
        out.write(tga(128, 16, sort_button))


if __name__ == "__main__":
    main()
