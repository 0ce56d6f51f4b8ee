#!/usr/bin/env python3
"""Draws the minimap picture of the sample world and writes it to data/gfx/interface/minimap.tga.

Usage: tools/make_minimap.py [map folder] [output file]

The picture is 256 x 128, a quarter of the province map on each side: every pixel samples the map pixel at its
centre. Water (the map's "sea_starts") is blue, darker where the height map is deeper; land is green shading to
brown and grey with height; a thin dark line marks the shores.
"""

import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_textures import tga  # noqa: E402

WIDTH, HEIGHT = 256, 128


def decode_rle8(data, width, height):
    """The rows, bottom first, of a run-length coded 8-bit BMP body."""
    rows = [bytearray(width) for _ in range(height)]
    x = y = i = 0
    while i + 1 < len(data) and y < height:
        count, value = data[i], data[i + 1]
        i += 2
        if count > 0:
            for _ in range(count):
                if x < width:
                    rows[y][x] = value
                x += 1
        elif value == 0:
            x, y = 0, y + 1
        elif value == 1:
            break
        elif value == 2:
            x, y = x + data[i], y + data[i + 1]
            i += 2
        else:
            for k in range(value):
                if x < width:
                    rows[y][x] = data[i + k]
                x += 1
            i += value + (value & 1)
    return [bytes(row) for row in rows]


def read_bmp(path):
    """(width, height, bits, rows top first as bytes) of an uncompressed or run-length coded 8-bit BMP."""
    data = open(path, "rb").read()
    offset = struct.unpack("<I", data[10:14])[0]
    width, height = struct.unpack("<ii", data[18:26])
    bits = struct.unpack("<H", data[28:30])[0]
    compression = struct.unpack("<I", data[30:34])[0]
    if compression == 1:
        rows = decode_rle8(data[offset:], width, abs(height))
    else:
        stride = (width * bits // 8 + 3) & ~3
        rows = [data[offset + y * stride: offset + y * stride + width * bits // 8] for y in range(abs(height))]
    if height > 0:
        rows.reverse()
    return width, abs(height), bits, rows


def sea_provinces(map_folder):
    text = open(os.path.join(map_folder, "default.map")).read()
    block = re.search(r"sea_starts\s*=\s*\{([^}]*)\}", text).group(1)
    return {int(n) for n in block.split()}


def province_colours(map_folder):
    colours = {}
    for line in open(os.path.join(map_folder, "definition.csv"), encoding="cp1252").read().splitlines()[1:]:
        fields = line.split(";")
        if len(fields) >= 4 and fields[0].isdigit():
            colours[(int(fields[1]), int(fields[2]), int(fields[3]))] = int(fields[0])
    return colours


def main():
    map_folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "map")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "data", "gfx", "interface", "minimap.tga")
    width, height, _, rows = read_bmp(os.path.join(map_folder, "provinces.bmp"))
    _, _, _, heights = read_bmp(os.path.join(map_folder, "heightmap.bmp"))
    sea = sea_provinces(map_folder)
    ids = province_colours(map_folder)

    def sample(px, py):
        x = min(width - 1, px * width // WIDTH + width // WIDTH // 2)
        y = min(height - 1, py * height // HEIGHT + height // HEIGHT // 2)
        b, g, r = rows[y][x * 3: x * 3 + 3]
        return ids.get((r, g, b), 0), heights[y][x]

    def is_water(px, py):
        province, _ = sample(px, py)
        return province in sea or province == 0

    def pixel(px, py):
        province, level = sample(px, py)
        if province in sea or province == 0:
            depth = max(0, min(1, level / 96))
            return (int(30 + 40 * depth), int(60 + 50 * depth), int(110 + 60 * depth), 255)
        shore = any(is_water(nx, ny) for nx, ny in ((px - 1, py), (px + 1, py), (px, py - 1), (px, py + 1))
                    if 0 <= nx < WIDTH and 0 <= ny < HEIGHT)
        if shore:
            return (52, 60, 40, 255)
        t = max(0, min(1, (level - 96) / 140))
        return (int(96 + 70 * t), int(132 - 10 * t), int(64 + 40 * t), 255)

    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as handle:
        handle.write(tga(WIDTH, HEIGHT, pixel))


if __name__ == "__main__":
    main()
