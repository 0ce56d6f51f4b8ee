#!/usr/bin/env python3
"""Draws the pictures of the brigade templates and writes them to data/gfx/brigade/.

Usage: tools/make_brigades.py [output folder]

Each picture is 64 x 32 with a clear field, drawn smooth from shapes: a land picture shows its soldiers on a strip
of grass in the coat colour of their arm with shouldered muskets (blue infantry in shakos, guards in bearskins,
green rifles in caps, grey militia in round hats), two horsemen with raised sabres for cavalry, a field gun with
its gunner for artillery; a naval picture a ship on a blue sea (a ship of the line with three masts and a row of gun
ports, a frigate with two, a transport with one mast and its cargo on deck, a galley with its oars and one sail).

It also draws ../buildunit_sort.tga: 128 x 16, the column buttons of the build-unit page in four looks of 32 x 16
side by side (up, down, over, disabled), each a flat plate with a light rim.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_textures import tga  # noqa: E402

WIDTH, HEIGHT = 64, 32
CLEAR = (0, 0, 0, 0)
SKIN = (236, 200, 160)
BLACK = (26, 22, 20)
WHITE = (236, 234, 226)
STEEL = (200, 206, 214)
WOOD = (110, 70, 34)
BRONZE = (150, 110, 50)

# name: (coat colour, headgear, figures); headgear "shako", "bearskin", "hat" (militia's round hat) or "cap".
LAND = {
    "infantry": ((40, 70, 160), "shako", 5),
    "line_infantry": ((30, 50, 140), "shako", 6),
    "guard": ((34, 44, 110), "bearskin", 4),
    "rifles": ((40, 110, 50), "cap", 4),
    "militia": ((130, 130, 120), "hat", 5),
    "cavalry": ((170, 40, 40), "helmet", 2),
    "artillery": ((70, 60, 50), "shako", 2),
}
# name: (masts, kind)
NAVAL = {"ship_of_the_line": (3, "ship"), "frigate": (2, "ship"), "transport": (1, "cargo"), "galley": (1, "oars")}


def inside(shape, x, y):
    """Whether the point lies in the shape: ("line", x0, y0, x1, y1, width), ("disc", x, y, r), ("ellipse", x, y, rx,
    ry), ("box", x0, y0, x1, y1) or ("poly", (x, y), ...)."""
    kind = shape[0]
    if kind == "line":
        x0, y0, x1, y1, width = shape[1:]
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (width / 2.0) ** 2
    if kind == "disc":
        return (x - shape[1]) ** 2 + (y - shape[2]) ** 2 <= shape[3] ** 2
    if kind == "ellipse":
        return ((x - shape[1]) / shape[3]) ** 2 + ((y - shape[2]) / shape[4]) ** 2 <= 1.0
    if kind == "ring":
        cx, cy, radius, width = shape[1:]
        return abs(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - radius) <= width / 2.0
    if kind == "box":
        return shape[1] <= x <= shape[3] and shape[2] <= y <= shape[4]
    points = list(shape[1:])
    hit = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def bounds(shape):
    """The box (x0, y0, x1, y1) around a shape."""
    kind = shape[0]
    if kind == "line":
        x0, y0, x1, y1, width = shape[1:]
        return min(x0, x1) - width, min(y0, y1) - width, max(x0, x1) + width, max(y0, y1) + width
    if kind in ("disc", "ring"):
        reach = shape[3] + (shape[4] if kind == "ring" else 0)
        return shape[1] - reach, shape[2] - reach, shape[1] + reach, shape[2] + reach
    if kind == "ellipse":
        return shape[1] - shape[3], shape[2] - shape[4], shape[1] + shape[3], shape[2] + shape[4]
    if kind == "box":
        return shape[1:5]
    xs, ys = [p[0] for p in shape[1:]], [p[1] for p in shape[1:]]
    return min(xs), min(ys), max(xs), max(ys)


def paint(layers, ground):
    """A picture from layers of (colour, shapes), later layers over earlier ones, each texel from three by three
    samples; ground(x, y) gives what lies under the layers."""
    boxed = [(ink, [(shape, bounds(shape)) for shape in shapes]) for ink, shapes in layers]

    def pixel(x, y):
        colour = ground(x, y)
        for ink, shapes in boxed:
            near = [shape for shape, (x0, y0, x1, y1) in shapes if x0 <= x + 1 and x <= x1 and y0 <= y + 1 and y <= y1]
            if not near:
                continue
            hits = 0
            for i in range(3):
                for j in range(3):
                    px, py = x + (i + 0.5) / 3.0, y + (j + 0.5) / 3.0
                    hits += any(inside(shape, px, py) for shape in near)
            if hits:
                share = hits / 9.0
                a = colour[3]
                top = ink + (255,)
                out_a = share * 255 + a * (1 - share)
                colour = tuple(int(round((top[k] * share * 255 + colour[k] * a * (1 - share)) / out_a)) for k in range(3)) + \
                    (int(round(out_a)),)
        return colour
    return pixel


def field(x, y):
    """Grass under the figures, a strip along the bottom."""
    if y >= 28:
        return (86 - (y - 28) * 8, 120 - (y - 28) * 8, 56, 255)
    return CLEAR


def sea(x, y):
    """A blue sea along the bottom with a light crest on each swell."""
    if y >= 26:
        crest = y == 26 + (x // 3) % 2
        return (150, 190, 230, 255) if crest else (40, 80, 160 - (y - 26) * 8, 255)
    return CLEAR


def soldier(x, coat, headgear, weapon=True):
    """A soldier about 22 texels tall standing at x on the grass, musket shouldered: layers of (colour, shapes)."""
    layers = []
    if weapon:
        layers.append((WOOD, [("line", x + 3.6, 26, x + 3.6, 7, 1.3)]))
        layers.append((STEEL, [("line", x + 3.6, 7, x + 3.6, 2.5, 0.8)]))
    layers.append((WHITE if headgear != "hat" else (150, 140, 110),
                   [("line", x - 1.4, 21, x - 1.8, 27, 2.0), ("line", x + 1.4, 21, x + 1.8, 27, 2.0)]))
    layers.append((BLACK, [("box", x - 3.2, 26.5, x - 0.6, 28.4), ("box", x + 0.6, 26.5, x + 3.2, 28.4)]))
    layers.append((coat, [("poly", (x - 3.2, 13.5), (x + 3.2, 13.5), (x + 3.7, 22), (x - 3.7, 22)),
                          ("line", x + 3.0, 14.5, x + 3.6, 19, 1.6)]))
    if headgear != "hat":
        layers.append((WHITE, [("line", x - 2.6, 14, x + 2.8, 21, 0.9), ("line", x + 2.6, 14, x - 2.8, 21, 0.9)]))
    layers.append((SKIN, [("disc", x, 11.2, 2.3), ("disc", x + 3.6, 19.4, 1.0)]))
    if headgear == "shako":
        layers.append((BLACK, [("poly", (x - 2.3, 5.5), (x + 2.3, 5.5), (x + 2.6, 9.8), (x - 2.6, 9.8))]))
        layers.append(((230, 40, 40), [("line", x, 5.6, x, 3.4, 1.2)]))
    elif headgear == "bearskin":
        layers.append((BLACK, [("ellipse", x, 6.2, 3.0, 4.4)]))
        layers.append(((220, 40, 40), [("line", x - 2.4, 5, x - 2.4, 3, 1.0)]))
    elif headgear == "cap":
        layers.append((BLACK, [("poly", (x - 2.4, 7.5), (x + 2.4, 7.5), (x + 2.6, 9.8), (x - 2.6, 9.8)),
                               ("line", x + 1, 9.8, x + 4, 10, 1.0)]))
    else:
        layers.append(((70, 56, 40), [("ellipse", x, 9.6, 4.2, 1.0), ("ellipse", x, 8.0, 2.4, 2.0)]))
    return layers


def rider(x, coat):
    """A horseman about 26 texels long, facing right: horse, rider, raised sabre."""
    horse = (120, 76, 40)
    return [
        (horse, [("line", x - 6, 22, x - 7, 28, 1.6), ("line", x - 3.5, 22, x - 4, 28, 1.6),
                 ("line", x + 5, 22, x + 6.5, 28, 1.6), ("line", x + 7.5, 22, x + 8.5, 27.5, 1.6)]),
        ((60, 40, 24), [("line", x - 9, 18, x - 11.5, 25, 1.8)]),
        (horse, [("ellipse", x, 19.5, 9.0, 3.8), ("poly", (x + 6, 18), (x + 10, 10.5), (x + 12.5, 12), (x + 9.5, 20)),
                 ("poly", (x + 9.5, 10), (x + 14.5, 12.5), (x + 13.5, 14.5), (x + 9.5, 13))]),
        (BLACK, [("box", x - 7.2, 27.6, x - 5.6, 28.6), ("box", x + 5.8, 27.6, x + 7.4, 28.6)]),
        (WHITE, [("line", x - 1, 17, x - 0.5, 23, 2.0)]),
        (coat, [("poly", (x - 3, 9.5), (x + 1.6, 9.5), (x + 2, 17.5), (x - 3.4, 17.5))]),
        (SKIN, [("disc", x - 0.6, 7.2, 2.1)]),
        (BRONZE, [("poly", (x - 2.8, 5.6), (x + 1.8, 5.6), (x + 2, 3.4), (x - 0.6, 2.2), (x - 2.8, 3.4))]),
        (BLACK, [("line", x - 2.8, 2.8, x - 5.4, 4.8, 1.0)]),
        (STEEL, [("line", x + 2, 10, x + 8, 2.5, 1.1)]),
    ]


def cannon(x):
    """A field gun facing right with its trail on the ground and a spoked wheel."""
    return [
        (WOOD, [("line", x - 1, 20.5, x - 12, 27, 2.2)]),
        (BRONZE, [("line", x - 6, 19.5, x + 10, 16.5, 3.4), ("disc", x - 6.5, 19.6, 2.2)]),
        (BLACK, [("disc", x + 10.2, 16.5, 0.9)]),
        (WOOD, [("ring", x, 23, 4.6, 1.4), ("line", x - 4, 23, x + 4, 23, 0.9), ("line", x, 19, x, 27, 0.9),
                ("line", x - 2.9, 20.1, x + 2.9, 25.9, 0.9), ("line", x + 2.9, 20.1, x - 2.9, 25.9, 0.9)]),
        ((60, 40, 20), [("disc", x, 23, 1.3)]),
    ]


def land_picture(name):
    coat, headgear, count = LAND[name]
    layers = []
    if name == "cavalry":
        for x in (19, 45):
            layers += rider(x, coat)
    elif name == "artillery":
        layers += cannon(24)
        layers += soldier(46, coat, headgear, weapon=False)
        layers.append((WOOD, [("line", 50, 27, 50, 8, 1.1)]))
        layers.append((BLACK, [("ellipse", 50, 7, 1.3, 1.8)]))
    else:
        step = WIDTH / float(count)
        for i in range(count):
            layers += soldier(step * (i + 0.5) - 1.5, coat, headgear)
    return paint(layers, field)


def naval_picture(name):
    masts, kind = NAVAL[name]
    hull = (104, 62, 30)
    layers = []
    if kind == "oars":
        layers.append((WOOD, [("line", 14 + 6 * k, 22, 9 + 6 * k, 30, 1.2) for k in range(7)]))
        layers.append((hull, [("poly", (4, 18), (60, 17), (55, 23), (9, 23))]))
        layers.append(((200, 170, 80), [("line", 8, 19, 56, 18.5, 1.0)]))
        layers.append(((70, 46, 24), [("line", 32, 18, 32, 4, 1.4)]))
        layers.append((WHITE, [("poly", (20, 6), (46, 3), (34, 16))]))
        layers.append(((200, 40, 40), [("poly", (32, 4), (38, 2.5), (32, 1.5))]))
        return paint(layers, sea)
    layers.append((hull, [("poly", (5, 17), (59, 17), (55, 26.5), (10, 26.5)),
                          ("poly", (48, 17), (60, 13.5), (60, 17))]))
    if kind == "ship":
        layers.append(((212, 176, 80), [("line", 8, 20.5, 56, 20.5, 2.0)]))
        layers.append((BLACK, [("box", 12 + 5 * k, 20, 13.8 + 5 * k, 21.2) for k in range(9)]))
    else:
        layers.append(((150, 120, 80), [("box", 14, 14, 24, 17), ("box", 34, 14, 44, 17)]))
    spots = {3: [16, 32, 46], 2: [22, 40], 1: [30]}[masts]
    sails = 3 if kind == "ship" and masts == 3 else 2
    for mx in spots:
        layers.append(((70, 46, 24), [("line", mx, 17, mx, 2.5, 1.3)]))
        width = 6.0 if masts == 3 else 7.5
        rows = []
        for k in range(sails):
            top = 3.5 + k * (13.0 / sails)
            bottom = top + 13.0 / sails - 1.0
            half = width - k * 0.2
            rows.append(("poly", (mx - half + 0.6, top), (mx + half - 0.6, top), (mx + half, bottom), (mx - half, bottom)))
        layers.append((WHITE, rows))
        layers.append(((200, 40, 40), [("poly", (mx, 2.6), (mx + 5, 1.8), (mx, 1.0))]))
    return paint(layers, sea)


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
