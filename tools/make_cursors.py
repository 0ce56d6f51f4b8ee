#!/usr/bin/env python3
"""Draws the game's mouse cursors and writes them to data/cursors/ as .cur and .ani files.

Usage: tools/make_cursors.py [output folder]

Every picture is 32 x 32 pixels, 32-bit colour with alpha and a matching mask,
drawn from simple shapes so that the files can be rebuilt at any time.
"""
import math
import os
import struct
import sys

SIZE = 32

# Colours (r, g, b)
INK = (24, 18, 12)
BRASS = (214, 168, 72)
BRASS_LIGHT = (246, 214, 128)
RED = (196, 40, 32)
GREEN = (64, 168, 72)
STEEL = (196, 204, 214)
BLUE = (56, 112, 184)
WHITE = (250, 246, 232)


class Picture:
    def __init__(self):
        self.pixels = [[None] * SIZE for _ in range(SIZE)]

    def plot(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = colour

    def fill(self, inside, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(x + 0.5, y + 0.5):
                    self.pixels[y][x] = colour

    def polygon(self, points, colour):
        def inside(px, py):
            result = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result
        self.fill(inside, colour)

    def disc(self, cx, cy, radius, colour):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius, colour)

    def ring(self, cx, cy, radius, width, colour):
        self.fill(lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) <= width / 2, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        def inside(px, py):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
            return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= width / 2
        self.fill(inside, colour)

    def outline(self, colour=INK):
        """Surrounds every drawn pixel with a one-pixel border."""
        ring = []
        for y in range(SIZE):
            for x in range(SIZE):
                if self.pixels[y][x] is None and any(
                        0 <= x + dx < SIZE and 0 <= y + dy < SIZE and self.pixels[y + dy][x + dx] is not None
                        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    ring.append((x, y))
        for x, y in ring:
            self.pixels[y][x] = colour
        return self


def arrow(picture, fill=BRASS, highlight=BRASS_LIGHT):
    picture.polygon([(1, 1), (1, 20), (6, 15), (10, 24), (13, 22), (9, 14), (16, 14)], fill)
    picture.polygon([(2, 3), (2, 10), (6, 7)], highlight)


def bitmap(picture):
    """The device-independent bitmap of one picture: header, colour rows, mask rows, bottom row first."""
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            pixel = picture.pixels[y][x]
            if pixel is None:
                colour += bytes((0, 0, 0, 0))
                bits = (bits << 1) | 1
            else:
                r, g, b = pixel
                colour += bytes((b, g, r, 255))
                bits = bits << 1
        mask += struct.pack('>I', bits)
    return header + bytes(colour) + bytes(mask)


def cursor_file(picture, hot_x, hot_y):
    image = bitmap(picture)
    return struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, hot_x, hot_y, len(image), 22) + image


def chunk(tag, body):
    return tag + struct.pack('<I', len(body)) + body + (b'\0' if len(body) % 2 else b'')


def animation_file(pictures, hot_x, hot_y, jiffies):
    header = struct.pack('<IIIIIIIII', 36, len(pictures), len(pictures), 0, 0, 0, 0, jiffies, 1)
    frames = b''.join(chunk(b'icon', cursor_file(p, hot_x, hot_y)) for p in pictures)
    body = b'ACON' + chunk(b'anih', header) + chunk(b'LIST', b'fram' + frames)
    return b'RIFF' + struct.pack('<I', len(body)) + body


def normal():
    p = Picture()
    arrow(p)
    return p.outline()


def selected():
    p = Picture()
    p.ring(22, 22, 6, 2.2, GREEN)
    arrow(p)
    return p.outline()


def cant_move():
    p = Picture()
    p.ring(16, 16, 11, 4, RED)
    p.line(8.5, 8.5, 23.5, 23.5, 4, RED)
    return p.outline()


def embark():
    p = Picture()
    p.line(16, 6, 16, 26, 3, STEEL)
    p.line(10, 10, 22, 10, 3, STEEL)
    p.ring(16, 5, 2.5, 1.5, STEEL)
    p.fill(lambda x, y: abs(math.hypot(x - 16, y - 17) - 9) <= 1.5 and y > 19, STEEL)
    p.polygon([(5, 19), (9, 17), (9, 22)], STEEL)
    p.polygon([(27, 19), (23, 17), (23, 22)], STEEL)
    return p.outline()


def exploration():
    p = Picture()
    p.line(6, 26, 20, 12, 5, BRASS)
    p.line(18, 14, 25, 7, 7, BRASS_LIGHT)
    p.disc(26.5, 5.5, 2.5, BLUE)
    p.line(9, 23, 11, 21, 5, INK)
    return p.outline()


def busy(step, steps=8):
    p = Picture()
    for i in range(steps):
        angle = 2 * math.pi * i / steps
        shade = ((i - step) % steps) / steps
        colour = tuple(int(a + (b - a) * shade) for a, b in zip(BRASS_LIGHT, INK))
        p.disc(16 + 10 * math.sin(angle), 16 - 10 * math.cos(angle), 3, colour)
    return p.outline()


def drag_select(step):
    p = Picture()
    for i in range(40):
        if (i + step) % 4 < 2:
            t = i / 40.0 * 4
            side, f = int(t), t - int(t)
            x, y = [(12 + 18 * f, 12), (30, 12 + 18 * f), (30 - 18 * f, 30), (12, 30 - 18 * f)][side]
            p.plot(int(x), int(y), WHITE)
    arrow(p)
    return p.outline()


def no_move(step):
    p = Picture()
    width = 3 + step % 2
    p.line(8, 8, 24, 24, width, RED)
    p.line(24, 8, 8, 24, width, RED)
    return p.outline()


def friendly_move(step):
    p = Picture()
    for i in range(2):
        x = 6 + i * 9 + step * 2
        p.polygon([(x, 8), (x + 8, 16), (x, 24), (x + 4, 16)], GREEN)
    return p.outline()


def attack_move(step):
    p = Picture()
    blade = STEEL if step % 2 == 0 else BRASS_LIGHT
    p.line(6, 6, 24, 24, 3, blade)
    p.line(26, 6, 8, 24, 3, blade)
    p.line(19, 25, 25, 19, 3, RED)
    p.line(7, 19, 13, 25, 3, RED)
    return p.outline()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'data', 'cursors')
    os.makedirs(folder, exist_ok=True)
    files = {
        'normal.cur': cursor_file(normal(), 1, 1),
        'busy.ani': animation_file([busy(i) for i in range(8)], 16, 16, 6),
        'cant_move.cur': cursor_file(cant_move(), 16, 16),
        'dragselect.ani': animation_file([drag_select(i) for i in range(4)], 1, 1, 8),
        'selected.cur': cursor_file(selected(), 1, 1),
        'no_move.ani': animation_file([no_move(i) for i in range(2)], 16, 16, 20),
        'friendly_move.ani': animation_file([friendly_move(i) for i in range(4)], 16, 16, 10),
        'attack_move.ani': animation_file([attack_move(i) for i in range(2)], 16, 16, 15),
        'embark.cur': cursor_file(embark(), 16, 16),
        'exploration.cur': cursor_file(exploration(), 16, 16),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main()
