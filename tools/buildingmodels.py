#!/usr/bin/env python3
"""The buildings provinces show on the map, in text ".x" form, with their plain-colour textures.

Usage: tools/buildingmodels.py [output folder, default data/gfx/models] [--seed N, default 1805]
(tools/make_models.py writes them too, with the default seed, among every other model.)

- town_0.x to town_3.x: the settlement around a city's fort, by the province's development level: a hamlet of
  thatched cottages; a village with a chapel; a market town with a church tower; a walled city with a cathedral
  tower, a town hall, gate towers and a wall ring. The houses stand in an arc on the side away from the units' point,
  clear of the largest fort, their gable roofs turned along the streets.
- <culture>_fort_0.x to _3.x for the four graphical cultures: a palisade with a hall, a walled keep, walls with
  corner towers and a keep, a star fort with four bastions; each culture in its own stone and roofs (western slate
  spires, latin stucco and terracotta with flat crenellated towers, northern timber and earth with steep roofs,
  eastern sandstone with domes), with a banner in the owner's colour (building_owner_banner.tga, white cloth that the
  map tints with the colour of the country holding the province).
- building_port.x, and <culture>_building_port.x with the culture's warehouse and the owner's banner: a pier on posts with a T-head, a crane with its load, a warehouse on the shore, crates,
  bollards and a small ship moored along the pier, its pennant in the owner's colour. Land lies towards +z, the sea towards -z; y 0 is the water.
Sizes are in map units (one province pixel); the types in provincemodels.gfx draw the forts at scale 1.4, the towns at 1.3 and the
harbour at 1.5, so that the star fort's glacis (6.3 units) stays inside the towns' first ring (7 units). The seed only
varies the houses (sizes, turns, roofs); the same seed writes the same bytes.
"""
import math
import os
import random
import sys

from make_textures import tga
from xmodels import HEADER, frame, mesh, translation

DEFAULT_SEED = 1805

# Banners are white cloth in a texture whose name marks it as the owner's: the map tints it with the colour of the
# country that holds the province.
OWNER_BANNER = "owner_banner"

COLOURS = {
    "stone": (158, 154, 144),
    "darkstone": (112, 108, 102),
    "plaster": (228, 220, 196),
    "stucco": (236, 226, 204),
    "timber": (98, 66, 40),
    "wood": (132, 92, 54),
    "earth": (112, 124, 70),
    "sandstone": (212, 180, 126),
    "red": (170, 62, 42),
    "brown": (122, 70, 46),
    "slate": (80, 86, 100),
    "thatch": (186, 156, 88),
    "terracotta": (198, 100, 58),
    "copper": (86, 148, 128),
    "gold": (236, 196, 60),
    "hull": (74, 48, 30),
    "sail": (238, 234, 220),
    "iron": (70, 70, 78),
    "white": (242, 242, 236),
}
COLOURS[OWNER_BANNER] = (250, 250, 250)


def texture_name(colour):
    return "building_%s.tga" % colour


# Solids are lists of faces; a face is a convex polygon of (x, y, z) points turned so that its normal points away
# from the solid's inside.

def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normal_of(points):
    n = cross(sub(points[1], points[0]), sub(points[2], points[0]))
    length = math.sqrt(dot(n, n)) or 1.0
    return (n[0] / length, n[1] / length, n[2] / length)


def face(points, inside):
    """The polygon turned outwards from the inside point."""
    mid = tuple(sum(p[i] for p in points) / len(points) for i in range(3))
    if dot(normal_of(points), sub(mid, inside)) < 0:
        points = list(reversed(points))
    return list(points)


def prism(outline, y0, y1, top=True):
    """An upright prism over a convex outline of (x, z) points; no floor."""
    cx = sum(p[0] for p in outline) / len(outline)
    cz = sum(p[1] for p in outline) / len(outline)
    inside = (cx, (y0 + y1) / 2, cz)
    faces = []
    for i, a in enumerate(outline):
        b = outline[(i + 1) % len(outline)]
        faces.append(face([(a[0], y0, a[1]), (b[0], y0, b[1]), (b[0], y1, b[1]), (a[0], y1, a[1])], inside))
    if top:
        faces.append(face([(x, y1, z) for x, z in outline], inside))
    return faces


def rect(x0, z0, x1, z1):
    return [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]


def block(x0, y0, z0, x1, y1, z1):
    return prism(rect(x0, z0, x1, z1), y0, y1)


def polygon(cx, cz, radius, sides, turn=0.0):
    return [(cx + radius * math.cos(turn + 2 * math.pi * i / sides), cz + radius * math.sin(turn + 2 * math.pi * i / sides))
            for i in range(sides)]


def spire(outline, y0, apex):
    """A pointed roof from the outline up to one apex over its centre."""
    cx = sum(p[0] for p in outline) / len(outline)
    cz = sum(p[1] for p in outline) / len(outline)
    inside = (cx, y0 + (apex - y0) * 0.25, cz)
    return [face([(a[0], y0, a[1]), (b[0], y0, b[1]), (cx, apex, cz)], inside)
            for a, b in zip(outline, outline[1:] + outline[:1])]


def dome(cx, cz, radius, y0, height, sides=8):
    """Two bands and a point, a dome as seen from the map."""
    lower = polygon(cx, cz, radius, sides, math.pi / sides)
    upper = polygon(cx, cz, radius * 0.72, sides, math.pi / sides)
    inside = (cx, y0, cz)
    faces = []
    mid = y0 + height * 0.45
    for i in range(sides):
        a, b = lower[i], lower[(i + 1) % sides]
        c, d = upper[(i + 1) % sides], upper[i]
        faces.append(face([(a[0], y0, a[1]), (b[0], y0, b[1]), (c[0], mid, c[1]), (d[0], mid, d[1])], inside))
    return faces + spire(upper, mid, y0 + height)


def gable(x0, z0, x1, z1, y0, rise):
    """A pitched roof over the rectangle, its ridge along the longer side."""
    inside = ((x0 + x1) / 2, y0 + rise * 0.3, (z0 + z1) / 2)
    if x1 - x0 >= z1 - z0:
        zm = (z0 + z1) / 2
        r0, r1 = (x0, y0 + rise, zm), (x1, y0 + rise, zm)
        return [face([(x0, y0, z0), (x1, y0, z0), r1, r0], inside), face([(x0, y0, z1), (x1, y0, z1), r1, r0], inside),
                face([(x0, y0, z0), (x0, y0, z1), r0], inside), face([(x1, y0, z0), (x1, y0, z1), r1], inside)]
    xm = (x0 + x1) / 2
    r0, r1 = (xm, y0 + rise, z0), (xm, y0 + rise, z1)
    return [face([(x0, y0, z0), (x0, y0, z1), r1, r0], inside), face([(x1, y0, z0), (x1, y0, z1), r1, r0], inside),
            face([(x0, y0, z0), (x1, y0, z0), r0], inside), face([(x0, y0, z1), (x1, y0, z1), r1], inside)]


def moved(parts, dx, dz, turn=0.0):
    """The parts turned about the vertical axis by the angle, then moved."""
    c, s = math.cos(turn), math.sin(turn)
    out = []
    for colour, faces in parts:
        out.append((colour, [[(x * c - z * s + dx, y, x * s + z * c + dz) for x, y, z in f] for f in faces]))
    return out


def geometry(faces):
    p, n, u, tri = [], [], [], []
    corners = [(0, 1), (0, 0), (1, 0), (1, 1)]
    for f in faces:
        base = len(p) // 3
        normal = normal_of(f)
        for i, point in enumerate(f):
            p += point
            n += normal
            u += corners[i % 4]
        for i in range(1, len(f) - 1):
            tri += [base, base + i, base + i + 1]
    return p, n, u, tri


def num(value):
    """A number to a thousandth of a unit, without the zeros a reader does not need."""
    text = ("%.3f" % value).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def model(name, parts):
    """parts: [(colour, faces)]; one material a colour, in the order first used, the faces grouped by material."""
    colours = []
    for colour, _ in parts:
        if colour not in colours:
            colours.append(colour)
    faces = []
    face_materials = []
    for index, colour in enumerate(colours):
        for part_colour, part_faces in parts:
            if part_colour == colour:
                faces += part_faces
                face_materials += [index] * sum(len(f) - 2 for f in part_faces)
    materials = [((1, 1, 1), texture_name(colour)) for colour in colours]
    return HEADER + frame(name, translation(0, 0, 0), mesh(name + "Mesh", geometry(faces), face_materials, materials, number=num))


def banner(x, z, y0, height, colour, length=1.1):
    return [("timber", block(x - 0.07, y0, z - 0.07, x + 0.07, y0 + height, z + 0.07)),
            (colour, block(x + 0.07, y0 + height - 0.7, z - 0.03, x + 0.07 + length, y0 + height - 0.05, z + 0.03))]


# Forts. Each culture says what its walls, roofs and towers are made of and how its towers end.

CULTURE_STYLES = {
    "westerngfx": {"wall": "stone", "roof": "slate", "hall": "plaster", "palisade": "wood", "top": "spire"},
    "latingfx": {"wall": "stucco", "roof": "terracotta", "hall": "stucco", "palisade": "wood", "top": "crenel"},
    "northerngfx": {"wall": "timber", "roof": "brown", "hall": "wood", "palisade": "timber", "top": "steep", "bank": "earth"},
    "easterngfx": {"wall": "sandstone", "roof": "copper", "hall": "sandstone", "palisade": "wood", "top": "dome"},
}


def tower_top(style, cx, cz, radius, y0, sides=4):
    kind = style["top"]
    outline = polygon(cx, cz, radius * 1.15, sides, math.pi / sides)
    if kind == "spire":
        return [(style["roof"], spire(outline, y0, y0 + radius * 2.2))]
    if kind == "steep":
        return [(style["roof"], spire(outline, y0, y0 + radius * 3.0))]
    if kind == "dome":
        return [(style["roof"], dome(cx, cz, radius * 1.05, y0, radius * 1.9, 8)), ("gold", block(cx - 0.06, y0 + radius * 1.9, cz - 0.06,
                                                                                              cx + 0.06, y0 + radius * 1.9 + 0.5, cz + 0.06))]
    merlons = []
    for x, z in polygon(cx, cz, radius * 0.8, 4, math.pi / 4):
        merlons += block(x - 0.18, y0, z - 0.18, x + 0.18, y0 + 0.35, z + 0.18)
    return [(style["wall"], merlons), (style["roof"], block(cx - radius * 0.4, y0, cz - radius * 0.4, cx + radius * 0.4, y0 + 0.12, cz + radius * 0.4))]


def tower(style, cx, cz, radius, height, sides=8):
    return [(style["wall"], prism(polygon(cx, cz, radius, sides, math.pi / sides), 0, height))] + tower_top(style, cx, cz, radius, height, sides)


def wall_ring(half, height, thickness, colour, gate=None):
    """Four walls around the centre; a gap in the +z wall when a gate width is given."""
    t = thickness
    faces = block(-half, 0, -half, half, height, -half + t) + block(-half, 0, -half + t, -half + t, height, half - t) + \
        block(half - t, 0, -half + t, half, height, half - t)
    if gate:
        faces += block(-half, 0, half - t, -gate, height, half) + block(gate, 0, half - t, half, height, half)
    else:
        faces += block(-half, 0, half - t, half, height, half)
    return [(colour, faces)]


def hall(style, x0, z0, x1, z1, height, rise):
    return [(style["hall"], block(x0, 0, z0, x1, height, z1)), (style["roof"], gable(x0 - 0.12, z0 - 0.12, x1 + 0.12, z1 + 0.12, height, rise))]


def keep(style, half, height):
    parts = [(style["wall"], block(-half, 0, -half, half, height, half))]
    return parts + tower_top(style, 0, 0, (half + 0.1) * math.sqrt(2) / 1.15, height, 4)


def gatehouse(style, z, half_width, height):
    return [(style["wall"], block(-half_width - 0.5, 0, z - 0.5, -half_width, height, z + 0.5) +
             block(half_width, 0, z - 0.5, half_width + 0.5, height, z + 0.5) +
             block(-half_width, height * 0.6, z - 0.5, half_width, height, z + 0.5))]


def palisade(style, half, height):
    """Stakes in a ring with a gate, each stake a thin post with a point."""
    parts = []
    stakes = []
    tips = []
    count = 7
    for i in range(count):
        t = -half + 2 * half * i / (count - 1)
        for x, z in ((t, -half), (-half, t), (half, t)) + (((t, half),) if abs(t) > 0.7 else ()):
            stakes += prism(rect(x - 0.2, z - 0.2, x + 0.2, z + 0.2), 0, height, top=False)
            tips += spire(rect(x - 0.2, z - 0.2, x + 0.2, z + 0.2), height, height + 0.45)
    rail = block(-half, height * 0.45, -half - 0.08, half, height * 0.65, -half + 0.08)
    parts.append((style["palisade"], stakes + tips + rail))
    return parts


def bastion(cx, cz, size, height, direction):
    """An arrowhead pointing away from the centre along the direction angle."""
    c, s = math.cos(direction), math.sin(direction)
    local = [(-size * 0.55, -size * 0.6), (size * 0.35, -size * 0.7), (size * 1.25, 0.0), (size * 0.35, size * 0.7), (-size * 0.55, size * 0.6)]
    outline = [(cx + x * c - z * s, cz + x * s + z * c) for x, z in local]
    return prism(outline, 0, height)


def fort(culture, level):
    style = CULTURE_STYLES[culture]
    flag = OWNER_BANNER
    if level == 0:
        parts = palisade(style, 3.0, 1.5)
        parts += hall(style, -1.3, -0.6, 1.3, 0.9, 1.1, 0.9)
        return parts + banner(1.6, -1.6, 0, 3.4, flag)
    if level == 1:
        parts = wall_ring(3.4, 1.5, 0.45, style["wall"], gate=0.6) + gatehouse(style, 3.2, 0.6, 2.1)
        if "bank" in style:
            parts.append((style["bank"], prism(rect(-3.9, -3.9, 3.9, 3.9), 0, 0.5)))
        parts += keep(style, 1.0, 3.2)
        parts += hall(style, -2.7, 1.0, -1.4, 2.6, 0.9, 0.6)
        return parts + banner(0.6, -0.6, 3.2, 2.2, flag)
    if level == 2:
        parts = wall_ring(4.0, 1.8, 0.5, style["wall"], gate=0.7) + gatehouse(style, 3.8, 0.7, 2.4)
        for x in (-4.0, 4.0):
            for z in (-4.0, 4.0):
                parts += tower(style, x, z, 0.85, 2.9)
        parts += keep(style, 1.2, 3.8)
        parts += hall(style, -3.2, 1.4, -1.6, 3.2, 1.0, 0.7) + hall(style, 1.6, 1.4, 3.2, 3.2, 1.0, 0.7)
        return parts + banner(0.7, -0.7, 3.8, 2.4, flag)
    wall = style["wall"] if culture != "northerngfx" else "stone"
    faces = []
    for x in (-3.8, 3.8):
        for z in (-3.8, 3.8):
            faces += bastion(x, z, 1.7, 1.6, math.atan2(z, x))
    low = wall_ring(3.8, 1.3, 0.6, wall, gate=0.7)
    parts = [(wall, faces)] + low + gatehouse(dict(style, wall=wall), 3.6, 0.7, 1.9)
    parts.append(("earth", prism(polygon(0, 0, 6.3, 8, math.pi / 8), 0, 0.15)))
    parts += hall(style, -2.6, -2.6, 2.6, -1.4, 1.0, 0.8) + hall(style, -2.6, 1.0, -1.0, 2.6, 1.0, 0.7) + hall(style, 1.0, 1.0, 2.6, 2.6, 1.0, 0.7)
    for x in (-1.0, 1.0):
        parts.append(("iron", block(x - 0.5, 1.3, -4.1, x + 0.5, 1.55, -3.6)))
    return parts + banner(0.0, 0.0, 0, 5.0, flag, 1.5)


# Towns: houses in an arc around the fort, away from the units' point (which lies towards +x, -z).

TOWN_HOUSES = [5, 9, 13, 18]
TOWN_INNER = 7.0
TOWN_CENTRE_ANGLE = math.atan2(1.0, -1.0)
TOWN_SPAN = math.radians(115)


def house(rng, roofs, walls, width, depth, height):
    x0, z0 = -width / 2, -depth / 2
    rise = min(width, depth) * rng.uniform(0.55, 0.75)
    return [(rng.choice(walls), block(x0, 0, z0, -x0, height, -z0)),
            (rng.choice(roofs), gable(x0 - 0.1, z0 - 0.1, -x0 + 0.1, -z0 + 0.1, height, rise))]


def church(size, tower_height):
    nave = [("stone", block(-0.8 * size, 0, -1.6 * size, 0.8 * size, 1.6 * size, 1.2 * size)),
            ("slate", gable(-0.9 * size, -1.7 * size, 0.9 * size, 1.3 * size, 1.6 * size, 1.1 * size))]
    if tower_height <= 0:
        return nave + [("stone", block(-0.2, 1.6 * size, 1.0 * size, 0.2, 1.6 * size + 0.9, 1.3 * size))]
    t = 0.65 * size
    body = [("stone", block(-t, 0, 1.2 * size, t, tower_height, 1.2 * size + 2 * t))]
    top = [("slate", spire(rect(-t - 0.08, 1.2 * size - 0.08, t + 0.08, 1.2 * size + 2 * t + 0.08), tower_height, tower_height + tower_height * 0.7)),
           ("gold", block(-0.05, tower_height * 1.7, 1.2 * size + t - 0.05, 0.05, tower_height * 1.7 + 0.4, 1.2 * size + t + 0.05))]
    return nave + body + top


def town_hall():
    return [("plaster", block(-1.3, 0, -0.8, 1.3, 1.9, 0.8)), ("red", gable(-1.4, -0.9, 1.4, 0.9, 1.9, 0.9)),
            ("plaster", block(-0.3, 1.9, -0.3, 0.3, 3.3, 0.3)), ("slate", spire(rect(-0.38, -0.38, 0.38, 0.38), 3.3, 4.1))]


def town(level, rng):
    roofs = [["thatch"], ["thatch", "red", "brown"], ["red", "brown", "red", "slate"], ["red", "slate", "red", "brown", "terracotta"]][level]
    walls = [["wood", "plaster"], ["plaster", "wood", "plaster"], ["plaster", "stucco", "wood"], ["plaster", "stucco", "stone"]][level]
    parts = []
    # Landmarks first, in the middle of the arc.
    landmarks = []
    if level >= 1:
        landmarks.append((church(0.75 + 0.15 * level, [0, 0, 3.4, 4.6][level]), TOWN_CENTRE_ANGLE, TOWN_INNER + 1.6 + 0.3 * level))
    if level >= 3:
        landmarks.append((town_hall(), TOWN_CENTRE_ANGLE + 0.55, TOWN_INNER + 1.5))
    taken = []
    for pieces, angle, radius in landmarks:
        parts += moved(pieces, radius * math.cos(angle), radius * math.sin(angle), -angle + math.pi / 2)
        taken.append((radius * math.cos(angle), radius * math.sin(angle), 2.3))
    # Then rows of houses along rings, out from the fort, until the level's count stands.
    placed = 0
    radius = TOWN_INNER + 0.6
    furthest = radius
    while placed < TOWN_HOUSES[level] and radius < TOWN_INNER + 8.0:
        step = 2.6 / radius
        count = int(2 * TOWN_SPAN / step)
        for i in range(count + 1):
            if placed >= TOWN_HOUSES[level]:
                break
            angle = TOWN_CENTRE_ANGLE - TOWN_SPAN + (i + rng.uniform(-0.15, 0.15)) * step
            r = radius + rng.uniform(-0.25, 0.25)
            x, z = r * math.cos(angle), r * math.sin(angle)
            if any((x - tx) ** 2 + (z - tz) ** 2 < (tr + 0.9) ** 2 for tx, tz, tr in taken):
                continue
            if rng.random() < 0.25 - 0.04 * level:
                continue
            width = rng.uniform(1.6, 2.2)
            depth = rng.uniform(1.25, 1.6)
            height = rng.uniform(1.25, 1.6) + 0.15 * level
            turn = -angle + math.pi / 2 + rng.uniform(-0.12, 0.12)
            parts += moved(house(rng, roofs, walls, width, depth, height), x, z, turn)
            taken.append((x, z, 1.0))
            furthest = max(furthest, r)
            placed += 1
        radius += 2.4
    if level >= 3:
        parts += city_wall(furthest + 1.6)
    if level >= 2:
        for angle in (TOWN_CENTRE_ANGLE - 0.6, TOWN_CENTRE_ANGLE + 1.0):
            r = TOWN_INNER + 0.2
            parts += moved([("wood", block(-0.5, 0, -0.5, 0.5, 0.8, 0.5))], r * math.cos(angle), r * math.sin(angle), angle)
    return parts


def city_wall(radius):
    """A wall along the arc with round towers, a gate tower in the middle."""
    parts = []
    segments = 10
    style = {"wall": "stone", "roof": "slate", "top": "spire"}
    points = []
    for i in range(segments + 1):
        angle = TOWN_CENTRE_ANGLE - TOWN_SPAN + 2 * TOWN_SPAN * i / segments
        points.append((radius * math.cos(angle), radius * math.sin(angle)))
    for i in range(segments):
        (ax, az), (bx, bz) = points[i], points[i + 1]
        if i == segments // 2 or i == segments // 2 - 1:
            # the gate stands on the middle point; the wall leaves room for it
            if i == segments // 2 - 1:
                bx, bz = ax + (bx - ax) * 0.8, az + (bz - az) * 0.8
            else:
                ax, az = ax + (bx - ax) * 0.2, az + (bz - az) * 0.2
        length = math.hypot(bx - ax, bz - az)
        angle = math.atan2(bz - az, bx - ax)
        piece = [("stone", block(0, 0, -0.25, length, 1.4, 0.25))]
        parts += moved(piece, ax, az, angle)
    for i, (x, z) in enumerate(points):
        if i % 2 == 0 and i != segments // 2:
            parts += tower(style, x, z, 0.55, 2.1)
    gx, gz = points[segments // 2]
    gate = [("stone", block(-0.9, 0, -0.6, -0.35, 2.6, 0.6) + block(0.35, 0, -0.6, 0.9, 2.6, 0.6) + block(-0.35, 1.5, -0.6, 0.35, 2.6, 0.6)),
            ("red", gable(-1.0, -0.7, 1.0, 0.7, 2.6, 0.8))]
    parts += moved(gate, gx, gz, -math.atan2(gz, gx) + math.pi / 2)
    return parts


def port(culture=None):
    """The harbour; a culture's builds its warehouse in its own walls and roof and flies its banner on the T-head."""
    style = CULTURE_STYLES.get(culture, {"hall": "stone", "roof": "red"})
    parts = []
    posts = []
    for z in (-0.5, -2.5, -4.5, -6.5):
        for x in (-0.8, 0.8):
            posts += block(x - 0.15, -1.0, z - 0.15, x + 0.15, 0.45, z + 0.15)
    for x in (-2.6, 2.6):
        posts += block(x - 0.15, -1.0, -7.2, x + 0.15, 0.45, -6.9)
    parts.append(("timber", posts))
    parts.append(("wood", block(-0.9, 0.45, -7.0, 0.9, 0.7, 1.5) + block(-2.9, 0.45, -7.5, 2.9, 0.7, -6.2)))
    # crane on the T-head, its jib over the water and a crate on its rope
    crane = block(-2.4, 0.7, -7.1, -1.9, 4.6, -6.6) + block(-2.5, 4.3, -9.0, -1.8, 4.7, -6.4) + \
        block(-2.3, 0.7, -6.9, -2.0, 3.4, -5.4)
    parts.append(("timber", crane))
    parts.append(("iron", block(-2.18, 2.4, -8.7, -2.12, 4.3, -8.64)))
    parts.append(("wood", block(-2.55, 1.8, -9.05, -1.75, 2.4, -8.3)))
    # warehouse on the shore
    parts.append((style["hall"], block(-3.8, 0, 1.6, 0.2, 2.0, 4.4)))
    parts.append((style["roof"], gable(-3.95, 1.45, 0.35, 4.55, 2.0, 1.3)))
    parts.append(("timber", block(-2.3, 0, 1.5, -1.3, 1.3, 1.62)))
    # crates, barrels and bollards on the pier
    parts.append(("wood", block(-0.7, 0.7, -1.8, 0.0, 1.3, -1.1) + block(-0.7, 0.7, -1.0, 0.0, 1.3, -0.3) +
                  block(-0.6, 1.3, -1.6, 0.0, 1.8, -1.0)))
    bollards = []
    for z in (-2.0, -4.0, -6.0):
        bollards += prism(polygon(0.65, z, 0.14, 6), 0.7, 1.05)
    parts.append(("iron", bollards))
    # a two-masted coaster along the pier, its sails furled
    ship = []
    hull = [(1.5, -0.3), (2.7, -0.8), (2.8, -5.4), (2.1, -6.6), (1.4, -5.4)]
    parts.append(("hull", prism([(x + 0.2, z) for x, z in hull], -0.4, 0.8)))
    parts.append(("wood", [face([(x + 0.2, 0.82, z) for x, z in hull], (2.3, 0.0, -3.0))]))
    for z, h in ((-2.0, 5.0), (-4.3, 4.2)):
        ship += block(2.22, 0.8, z - 0.08, 2.38, h, z + 0.08)
    parts.append(("timber", ship))
    sails = block(1.5, 3.3, -2.15, 3.1, 3.75, -1.85) + block(1.6, 2.8, -4.45, 3.0, 3.2, -4.15)
    parts.append(("sail", sails))
    parts.append((OWNER_BANNER, block(2.38, 4.4, -2.03, 3.3, 4.9, -1.97)))
    # ropes to the bollards
    parts.append(("timber", block(0.8, 0.85, -2.05, 1.75, 0.9, -1.95) + block(0.8, 0.85, -6.05, 1.75, 0.9, -5.95)))
    if culture:
        parts += banner(-2.6, -7.3, 0.7, 3.0, OWNER_BANNER)
    return parts


def building_models(seed=DEFAULT_SEED):
    """Model name to its parts."""
    rng = random.Random(seed)
    models = {}
    for level in range(4):
        models["town_%d" % level] = town(level, rng)
    for culture in CULTURE_STYLES:
        for level in range(4):
            models["%s_fort_%d" % (culture, level)] = fort(culture, level)
    models["building_port"] = port()
    for culture in CULTURE_STYLES:
        models["%s_building_port" % culture] = port(culture)
    return models


def building_model_files(seed=DEFAULT_SEED):
    files = {}
    for name, parts in building_models(seed).items():
        files[name + ".x"] = model(name, parts).encode("latin-1")
    for colour, rgb in COLOURS.items():
        files[texture_name(colour)] = tga(4, 4, lambda x, y, rgb=rgb: rgb + (255,))
    return files


def main(arguments):
    seed = DEFAULT_SEED
    if "--seed" in arguments:
        at = arguments.index("--seed")
        seed = int(arguments[at + 1])
        arguments = arguments[:at] + arguments[at + 2:]
    root = arguments[0] if arguments else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "gfx", "models")
    os.makedirs(root, exist_ok=True)
    for name, data in building_model_files(seed).items():
        with open(os.path.join(root, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main(sys.argv[1:])
