#!/usr/bin/env python3
"""The soldiers, riders, guns, wagons and ships the map shows for units, as models animated frame by frame.

Usage: tools/unitmodels.py [output folder, default data/gfx/models] [seed=N] [gfx]
(tools/make_models.py writes them too, with the default seed, together with every other sample model; with the word
gfx the script writes only unitmodels.gfx, the unit entries data/interface/provincemodels.gfx holds.)

- <culture>_<land sub-unit type> for the four graphical cultures: a rank of three foot soldiers with muskets
  (infantry; guards in tall fur caps), three militiamen in smocks with pikes, two skirmishers (light infantry), a
  rider with a sword on a horse (cavalry), a field gun with two gunners (artillery) and a covered wagon with its horse
  and driver (service). Each culture has its coat and facing colours and its headgear: westerngfx blue coats and
  bicornes, latingfx white coats and crested helmets, northerngfx green coats and fur caps, easterngfx red coats and
  tall kalpaks.
- big_ship (three masts, two rows of gun ports), light_ship (two masts), galley (oars and a lateen sail) and transport
  (a broad hull with cargo and one mast), each flying a pennant; "ship", the model every fleet shows on the map, is
  the light ship's.
Each land model comes in four loops, each a gfx type: NAME standing (the figures sway), NAME_walk marching (a
wagon's wheels roll), NAME_attack fighting (a volley, a charge, a gun firing and recoiling) and NAME_retreat falling
back (out of step, heads down, muskets trailed, riders slumped, a gun dragged trail first); the wagon neither fights
nor has a retreat of its own (it drives off as it marches). A ship rocks at anchor. The files are the engine's binary animation cache (NAME.meshb beside the NAME.mesh
that the gfx entry names): every frame holds its whole vertex list, nine floats a vertex, and every model takes
its colours from unit_palette.tga, a grid of plain cells, one a colour, which the map's light shades. The regiments'
flags (one carried in every rank of foot), the riders' saddle cloths and the ships' pennants are white cloth that
unit_palette_color.tga marks red, so that the map tints them with the owner's colour.
The models are built of boxes on bones posed by keys, face -z (a ship's bow too) and stand on y = 0; a foot soldier
is ten map units tall. The seed varies the height, place and step of the figures a little.
"""
import math
import os
import random
import struct
import sys

from make_textures import tga

TICKS = 24
DEFAULT_SEED = 1805
# Map units a model unit: the figures are drawn five units tall and shown ten, so that a regiment reads as one
# from the usual heights of the map's camera.
SIZE = 2.0
PALETTE_FILE = "unit_palette.tga"
PALETTE_PATH = "gfx/models/" + PALETTE_FILE
# Beside the palette, the engine's colour mask of it: red where the cell takes the owner's colour.
MASK_FILE = "unit_palette_color.tga"
# Flags and pennants: white cloth, which the map tints with the owner's colour.
OWNER = "owner"
CELL = 8
GRID = 8

CULTURES = {
    # coat, facings (trousers, cuffs), headgear
    "westerngfx": ((45, 70, 160), (235, 235, 225), "bicorne"),
    "latingfx": ((230, 230, 220), (70, 110, 170), "helmet"),
    "northerngfx": ((55, 100, 65), (215, 205, 170), "furcap"),
    "easterngfx": ((180, 40, 35), (50, 60, 120), "kalpak"),
}

COLOURS = [
    ("skin", (232, 188, 150)),
    ("dark", (30, 30, 36)),
    ("white", (240, 240, 232)),
    ("wood", (125, 82, 45)),
    ("darkwood", (80, 52, 30)),
    ("iron", (70, 72, 80)),
    ("bronze", (176, 120, 50)),
    ("horse", (110, 66, 36)),
    ("horsedark", (50, 34, 24)),
    ("canvas", (225, 214, 180)),
    ("sail", (246, 244, 232)),
    ("red", (205, 30, 30)),
    ("gold", (245, 200, 40)),
    ("hull", (96, 62, 36)),
    ("ochre", (200, 150, 60)),
    ("smock", (170, 150, 110)),
    ("fur", (60, 45, 35)),
    ("steel", (185, 190, 200)),
]


def palette_names():
    names = [name for name, _ in COLOURS]
    for culture in CULTURES:
        names += [culture + "_coat", culture + "_facing"]
    return names + [OWNER]


def palette_colours():
    colours = dict(COLOURS)
    for culture, (coat, facing, _) in CULTURES.items():
        colours[culture + "_coat"] = coat
        colours[culture + "_facing"] = facing
    colours[OWNER] = (250, 250, 250)
    return colours


def palette_uv(colour):
    index = palette_names().index(colour)
    return ((index % GRID) + 0.5) / GRID, ((index // GRID) + 0.5) / GRID


def palette_mask_texture():
    owner = palette_names().index(OWNER)
    return tga(CELL * GRID, CELL * GRID, lambda x, y: (255, 0, 0, 255) if (y // CELL) * GRID + x // CELL == owner else (0, 0, 0, 255))


def palette_texture():
    names = palette_names()
    colours = palette_colours()

    def pixel(x, y):
        index = (y // CELL) * GRID + x // CELL
        return (colours[names[index]] if index < len(names) else (128, 128, 128)) + (255,)
    return tga(CELL * GRID, CELL * GRID, pixel)


class Model:
    """A model of boxes on bones: each box's corners, its faces with their normals and colours, the bone it moves
    with; the bones by name with their parents and resting places."""

    def __init__(self, name):
        self.name = name
        self.positions = []
        self.face_colours = []
        self.vertex_bones = []
        self.faces = []
        self.normals = []
        self.face_normals = []
        # bone name -> (parent, position in the model at rest)
        self.bones = {"Root": (None, (0.0, 0.0, 0.0))}
        self.bone_order = ["Root"]

    def bone(self, name, parent, position):
        self.bones[name] = (parent, tuple(position))
        self.bone_order.append(name)
        return name

    def normal_index(self, normal):
        rounded = tuple(round(v, 3) + 0.0 for v in normal)
        if rounded not in self.normals:
            self.normals.append(rounded)
        return self.normals.index(rounded)

    def box(self, bone, colour, low, high, turn=None):
        """An axis box from low to high; turn = (axis 'x'/'y'/'z', angle, pivot) turns it about the pivot."""
        x0, y0, z0 = (min(a, b) for a, b in zip(low, high))
        x1, y1, z1 = (max(a, b) for a, b in zip(low, high))
        corners = [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0), (x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]
        quads = [((0, 3, 2, 1), (0, 0, -1)), ((4, 5, 6, 7), (0, 0, 1)), ((0, 4, 7, 3), (-1, 0, 0)), ((1, 2, 6, 5), (1, 0, 0)),
                 ((3, 7, 6, 2), (0, 1, 0)), ((0, 1, 5, 4), (0, -1, 0))]
        if turn is not None:
            axis, angle, pivot = turn
            corners = [rotate(c, axis, angle, pivot) for c in corners]
            quads = [(q, rotate(n, axis, angle, (0, 0, 0))) for q, n in quads]
        self.add(bone, colour, corners, quads)

    def wedge(self, bone, colour, low, high, top_half_x, bottom_half_x=None):
        """A box whose top (and bottom, when given) is narrowed in x to the middle +- the half width (tall hats,
        wagon covers, lateen sails, hulls)."""
        x0, y0, z0 = low
        x1, y1, z1 = high
        mid = (x0 + x1) / 2
        t0, t1 = mid - top_half_x, mid + top_half_x
        b0, b1 = (x0, x1) if bottom_half_x is None else (mid - bottom_half_x, mid + bottom_half_x)
        corners = [(b0, y0, z0), (b1, y0, z0), (t1, y1, z0), (t0, y1, z0), (b0, y0, z1), (b1, y0, z1), (t1, y1, z1), (t0, y1, z1)]
        side = math.atan2(b1 - t1, y1 - y0)
        quads = [((0, 3, 2, 1), (0, 0, -1)), ((4, 5, 6, 7), (0, 0, 1)), ((0, 4, 7, 3), (-math.cos(side), math.sin(side), 0)),
                 ((1, 2, 6, 5), (math.cos(side), math.sin(side), 0)), ((3, 7, 6, 2), (0, 1, 0)), ((0, 1, 5, 4), (0, -1, 0))]
        self.add(bone, colour, corners, quads)

    def add(self, bone, colour, corners, quads):
        base = len(self.positions)
        bone_index = self.bone_order.index(bone)
        for corner in corners:
            self.positions.append(corner)
            self.vertex_bones.append(bone_index)
        for quad, normal in quads:
            # The map is seen from above: an underside never shows.
            if normal[1] < -0.999:
                continue
            self.faces.append(tuple(base + i for i in quad))
            self.face_normals.append(self.normal_index(normal))
            self.face_colours.append(colour)

    def pose(self, keys, tick):
        """Each bone's (turn, shift) at the tick: the turn about the bone's resting place, then the shift."""
        posed = {}
        for bone in self.bone_order:
            turn, shift = ("x", 0.0), (0.0, 0.0, 0.0)
            if bone in keys:
                turn, shift = sample(keys[bone], tick)
            posed[bone] = (turn, shift)
        return posed

    def place(self, posed, bone, point, normal):
        """A resting point and normal of the bone carried through the pose of the bone and its parents."""
        while bone is not None:
            parent, origin = self.bones[bone]
            (axis, angle), shift = posed[bone]
            point = tuple(v + s for v, s in zip(rotate(point, axis, angle, origin), shift))
            normal = rotate(normal, axis, angle, (0.0, 0.0, 0.0))
            bone = parent
        return point, normal

    def frame(self, posed):
        """The nine numbers of every vertex of the frame, four corners a face, as the file holds them."""
        out = []
        for face, normal_index, colour in zip(self.faces, self.face_normals, self.face_colours):
            u, v = palette_uv(colour)
            for corner in face:
                bone = self.bone_order[self.vertex_bones[corner]]
                (x, y, z), (nx, ny, nz) = self.place(posed, bone, self.positions[corner], self.normals[normal_index])
                # The engine mirrors x and flips v when it reads the file.
                out += [-x * SIZE, y * SIZE, z * SIZE, 0.0, -nx, ny, nz, u, 1.0 - v]
        return out

    def indices(self):
        out = []
        for f in range(len(self.faces)):
            base = f * 4
            out += [base, base + 1, base + 2, base, base + 2, base + 3]
        return out

    def animation(self, keys, frames):
        """The cache file of the animation: frames evenly over the keys' period, speed in frames a second."""
        # A loop of held poses only lasts four seconds.
        period = max((k[-1][0] for k in keys.values()), default=0) or 4 * TICKS
        vertex_frames = [self.frame(self.pose(keys, period * f / frames)) for f in range(frames)]
        return animation_cache(frames * TICKS / period, PALETTE_PATH, self.indices(), vertex_frames)


def sample(keys, tick):
    """The turn and shift of the keys at the tick, straight between the keys around it."""
    for (t0, (axis, a0), s0), (t1, (_, a1), s1) in zip(keys, keys[1:]):
        if t0 <= tick <= t1:
            w = (tick - t0) / (t1 - t0) if t1 > t0 else 0.0
            return (axis, a0 + (a1 - a0) * w), tuple(p + (q - p) * w for p, q in zip(s0, s1))
    t, turn, shift = keys[-1]
    return turn, shift


def animation_cache(speed, texture, indices, frames):
    """The engine's binary animation cache: header, the shared indices, no locators, then each frame's vertices."""
    name = texture.encode("latin-1")
    # Every count of the file is 16 bits.
    assert len(indices) < 65536 and all(len(vertices) < 65536 for vertices in frames)
    out = b"ZELAB\0" + struct.pack("<IHHHfHH", 0x00040001, len(frames), len(indices), len(indices) // 3, speed, 0, len(name))
    out += name + b"\0" + struct.pack("<%dH" % len(indices), *indices) + struct.pack("<H", 0)
    for vertices in frames:
        out += struct.pack("<HH", 0, len(vertices)) + struct.pack("<%df" % len(vertices), *vertices)
    return out


def rotate(point, axis, angle, pivot):
    x, y, z = (p - q for p, q in zip(point, pivot))
    c, s = math.cos(angle), math.sin(angle)
    if axis == "x":
        y, z = y * c - z * s, y * s + z * c
    elif axis == "y":
        x, z = x * c + z * s, -x * s + z * c
    else:
        x, y = x * c - y * s, x * s + y * c
    return (x + pivot[0], y + pivot[1], z + pivot[2])


# ---------------------------------------------------------------------------------------------------------------
# Figures

class Style:
    def __init__(self, culture, kind, rng):
        coat, facing, hat = CULTURES[culture]
        self.culture = culture
        self.coat = culture + "_coat"
        self.facing = culture + "_facing"
        self.hat = hat
        self.kind = kind
        self.rng = rng


def headgear(model, bone, style, x, top, z, tall):
    """The hat of the style on a head whose top is at y = top."""
    hat = style.hat
    if style.kind == "militia":
        if style.rng.random() < 0.5:
            model.box(bone, "smock", (x - 0.55, top - 0.1, z - 0.55), (x + 0.55, top + 0.05, z + 0.55))
            model.box(bone, "smock", (x - 0.3, top, z - 0.3), (x + 0.3, top + 0.35, z + 0.3))
        return
    if tall:
        # Guards: a tall fur cap with a gold plate, whatever the culture.
        model.box(bone, "fur", (x - 0.42, top - 0.15, z - 0.42), (x + 0.42, top + 1.3, z + 0.42))
        model.box(bone, "gold", (x - 0.22, top + 0.1, z - 0.46), (x + 0.22, top + 0.6, z - 0.4))
        model.box(bone, "red", (x + 0.3, top + 0.9, z - 0.1), (x + 0.5, top + 1.5, z + 0.1))
        return
    if hat == "bicorne":
        model.box(bone, "dark", (x - 0.75, top - 0.1, z - 0.3), (x + 0.75, top + 0.45, z + 0.3))
        model.box(bone, "white", (x - 0.1, top + 0.45, z - 0.1), (x + 0.1, top + 0.75, z + 0.1))
    elif hat == "helmet":
        model.box(bone, "dark", (x - 0.42, top - 0.12, z - 0.45), (x + 0.42, top + 0.4, z + 0.42))
        model.box(bone, "bronze", (x - 0.08, top + 0.3, z - 0.5), (x + 0.08, top + 0.8, z + 0.45))
    elif hat == "furcap":
        model.box(bone, "fur", (x - 0.48, top - 0.15, z - 0.48), (x + 0.48, top + 0.5, z + 0.48))
        model.box(bone, style.coat, (x - 0.2, top + 0.5, z - 0.2), (x + 0.2, top + 0.7, z + 0.2))
    else:
        model.wedge(bone, "fur", (x - 0.42, top - 0.12, z - 0.42), (x + 0.42, top + 1.0, z + 0.42), 0.25)
        model.box(bone, style.facing, (x - 0.44, top - 0.12, z - 0.44), (x + 0.44, top + 0.1, z + 0.44))


def figure(model, prefix, style, x, z, weapon="musket", seat=None, parent="Root", scale=1.0, hat_tall=False):
    """A standing figure at (x, z), or one sitting at the height seat: bones prefix+Hip (under parent), Body, ArmL,
    ArmR, LegL, LegR. Returns the names of its bones."""
    s = scale
    mounted = seat is not None
    hip_y = seat if mounted else 2.0 * s
    hip = model.bone(prefix + "Hip", parent, (x, hip_y, z))
    body = model.bone(prefix + "Body", hip, (x, hip_y, z))
    arm_l = model.bone(prefix + "ArmL", body, (x - 0.68 * s, hip_y + 1.55 * s, z))
    arm_r = model.bone(prefix + "ArmR", body, (x + 0.68 * s, hip_y + 1.55 * s, z))
    leg_l = model.bone(prefix + "LegL", hip, (x - 0.28 * s, hip_y, z))
    leg_r = model.bone(prefix + "LegR", hip, (x + 0.28 * s, hip_y, z))
    coat = "smock" if style.kind == "militia" else style.coat
    # Legs: trousers, a rider's boots hanging either side of the saddle.
    for leg, side in ((leg_l, -1), (leg_r, 1)):
        lx = x + side * 0.28 * s
        if mounted:
            lx = x + side * 0.75
            model.box(leg, "dark", (lx - 0.22, hip_y - 1.9, z - 0.3), (lx + 0.22, hip_y + 0.1, z + 0.3))
        else:
            trousers = "smock" if style.kind == "militia" else style.facing
            model.box(leg, trousers, (lx - 0.25 * s, 0.0, z - 0.28 * s), (lx + 0.25 * s, hip_y, z + 0.28 * s))
    # Body: coat with tails and facings, head and hat.
    model.box(body, coat, (x - 0.58 * s, hip_y - 0.35 * s, z - 0.36 * s), (x + 0.58 * s, hip_y + 1.75 * s, z + 0.36 * s))
    if style.kind != "militia":
        model.box(body, style.facing, (x - 0.3 * s, hip_y + 1.2 * s, z - 0.4 * s), (x + 0.3 * s, hip_y + 1.7 * s, z - 0.34 * s))
    else:
        model.box(body, style.coat, (x - 0.6 * s, hip_y + 0.3 * s, z - 0.38 * s), (x + 0.6 * s, hip_y + 0.5 * s, z + 0.38 * s))
    neck = hip_y + 1.75 * s
    model.box(body, "skin", (x - 0.3 * s, neck, z - 0.32 * s), (x + 0.3 * s, neck + 0.68 * s, z + 0.3 * s))
    headgear(model, body, style, x, neck + 0.68 * s, z, hat_tall)
    # Arms in sleeves; the right hand carries the weapon.
    shoulder = hip_y + 1.55 * s
    for arm, side in ((arm_l, -1), (arm_r, 1)):
        ax = x + side * 0.78 * s
        model.box(arm, coat, (ax - 0.2 * s, shoulder - 1.6 * s, z - 0.22 * s), (ax + 0.2 * s, shoulder + 0.2 * s, z + 0.22 * s))
    wx = x + 0.78 * s
    hand = shoulder - 1.5 * s
    # The weapon turns about the hand on a bone of its own: levelled forward, or along the raised arm.
    gun = model.bone(prefix + "Gun", arm_r, (wx + 0.3 * s, hand, z))
    if weapon == "musket":
        # Held upright at the right side: stock at the hand, barrel and bayonet above.
        model.box(gun, "wood", (wx + 0.2 * s, hand - 0.5 * s, z - 0.12), (wx + 0.4 * s, hand + 3.0 * s, z + 0.12))
        model.box(gun, "steel", (wx + 0.25 * s, hand + 3.0 * s, z - 0.06), (wx + 0.35 * s, hand + 3.8 * s, z + 0.06))
    elif weapon == "sword":
        model.box(gun, "gold", (wx - 0.25, hand - 0.1, z - 0.25), (wx + 0.25, hand + 0.1, z + 0.25))
        model.box(gun, "steel", (wx - 0.06, hand + 0.1, z - 0.08), (wx + 0.06, hand + 2.6, z + 0.08))
    elif weapon == "rammer":
        model.box(gun, "wood", (wx + 0.15, hand - 1.2, z - 0.08), (wx + 0.31, hand + 2.8, z + 0.08))
        model.box(gun, "dark", (wx + 0.1, hand + 2.8, z - 0.15), (wx + 0.36, hand + 3.2, z + 0.15))
    elif weapon == "pike":
        model.box(gun, "wood", (wx + 0.2, hand - 1.5, z - 0.09), (wx + 0.38, hand + 3.6, z + 0.09))
        model.box(gun, "iron", (wx + 0.18, hand + 3.6, z - 0.2), (wx + 0.4, hand + 4.3, z + 0.2))
    return {"hip": hip, "body": body, "arm_l": arm_l, "arm_r": arm_r, "leg_l": leg_l, "leg_r": leg_r, "gun": gun}


def steps(period, values):
    """Keys spread evenly over the period, the last one equal to the first."""
    count = len(values)
    return [(round(period * TICKS * i / count), v) for i, v in enumerate(values)] + [(round(period * TICKS), values[0])]


def turn_keys(period, axis, angles, shifts=None):
    """Keys turning about the axis through the angles (and shifted), evenly over the period; a pose held the whole
    loop is one key, so that it does not stretch the loop."""
    shifts = shifts or [(0, 0, 0)] * len(angles)
    if len(set(angles)) == 1 and len(set(shifts)) == 1:
        return [(0, (axis, angles[0]), shifts[0])]
    return [(tick, (axis, angle), shift) for tick, (angle, shift) in steps(period, list(zip(angles, shifts)))]


def walker_keys(bones, period, swing, lean, phase, musket_arm=True):
    """Legs swinging in step, the body bobbing; the arms swinging or held (the musket arm at the shoulder)."""
    n = 8
    keys = {}
    angles = [swing * math.sin(2 * math.pi * (i / n + phase)) for i in range(n)]
    keys[bones["leg_l"]] = turn_keys(period, "x", angles)
    keys[bones["leg_r"]] = turn_keys(period, "x", [-a for a in angles])
    bob = [(0, 0.12 * abs(math.sin(2 * math.pi * (i / n + phase))), 0) for i in range(n)]
    keys[bones["hip"]] = turn_keys(period, "x", [0.0] * n, bob)
    keys[bones["body"]] = turn_keys(period, "x", [lean] * n)
    keys[bones["arm_l"]] = turn_keys(period, "x", [-0.8 * a for a in angles])
    if musket_arm:
        keys[bones["arm_r"]] = turn_keys(period, "x", [0.05 * math.sin(2 * math.pi * (i / n + phase)) for i in range(n)])
    else:
        keys[bones["arm_r"]] = turn_keys(period, "x", [0.8 * a for a in angles])
    return keys


def retreat_keys(bones, period, phase, straggle=0.0, musket_arm=True):
    """Beaten men trudging away: short steps out of step with each other (phase 0 or 0.5), the body slumped forward
    and the head down, the arms hanging, the musket trailed low and pointing ahead, the man falling behind by the
    straggle. Two poses, one for each step."""
    swing = [0.3, -0.3] if phase < 0.25 else [-0.3, 0.3]
    keys = {bones["leg_l"]: turn_keys(period, "x", swing), bones["leg_r"]: turn_keys(period, "x", [-a for a in swing]),
            bones["hip"]: turn_keys(period, "z", [0.05, -0.05], [(0, 0.05, straggle), (0, 0.0, straggle)]),
            bones["body"]: turn_keys(period, "x", [-0.45] * 2),
            bones["arm_l"]: turn_keys(period, "x", [0.5 * a for a in swing])}
    if musket_arm:
        keys[bones["arm_r"]] = turn_keys(period, "x", [0.35] * 2)
        keys[bones["gun"]] = turn_keys(period, "x", [-1.25] * 2)
    else:
        keys[bones["arm_r"]] = turn_keys(period, "x", [-0.5 * a for a in swing])
    return keys


def idle_keys(bones, period, phase):
    n = 4
    sway = [0.04 * math.sin(2 * math.pi * (i / n + phase)) for i in range(n)]
    return {bones["body"]: turn_keys(period, "x", sway), bones["arm_l"]: turn_keys(period, "x", [-2 * a for a in sway])}


def volley_keys(bones, period, phase):
    """The musket levelled forward and fired: aim, recoil, back to the shoulder."""
    aim = [0.0, 1.25, 1.45, 1.45, 1.3, 1.45, 1.0, 0.3]
    rotated = aim[int(phase * 8) % 8:] + aim[:int(phase * 8) % 8]
    return {bones["arm_r"]: turn_keys(period, "x", rotated),
            bones["gun"]: turn_keys(period, "x", [-a * (math.pi / 2 + 1.45) / 1.45 for a in rotated]),
            bones["arm_l"]: turn_keys(period, "x", [a * 0.9 for a in rotated]),
            bones["body"]: turn_keys(period, "x", [0.12 * a / 1.45 for a in rotated]),
            bones["leg_l"]: turn_keys(period, "x", [0.35] * 8),
            bones["leg_r"]: turn_keys(period, "x", [-0.2] * 8)}


def charge_keys(bones, period, phase):
    """A sword or pike raised and brought down."""
    cut = [2.6, 2.9, 2.2, 1.2, 0.6, 1.2, 2.0, 2.6]
    shift = int(phase * 8) % 8
    rotated = cut[shift:] + cut[:shift]
    return {bones["arm_r"]: turn_keys(period, "x", rotated), bones["gun"]: turn_keys(period, "x", [-0.9 * math.pi] * 8),
            bones["body"]: turn_keys(period, "x", [0.1 + 0.05 * (a - 1.5) for a in rotated])}


def merge_keys(*sets):
    out = {}
    for keys in sets:
        out.update(keys)
    return out


def regimental_colours(model, bones):
    """The regiment's flag in its owner's colour on a pole at the bearer's left side, carried with his body (it dips
    as he stoops)."""
    _, (x, hip_y, z) = model.bones[bones["hip"]]
    pole = x - 1.0
    model.box(bones["body"], "wood", (pole - 0.1, 0.4, z - 0.1), (pole + 0.1, hip_y + 5.6, z + 0.1))
    model.box(bones["body"], "gold", (pole - 0.18, hip_y + 5.6, z - 0.18), (pole + 0.18, hip_y + 6.0, z + 0.18))
    model.box(bones["body"], OWNER, (pole - 2.5, hip_y + 3.9, z - 0.06), (pole - 0.1, hip_y + 5.5, z + 0.06))


def foot_model(name, style, count, spacing, weapon, tall=False, spread=False):
    model = Model(name)
    rng = style.rng
    people = []
    for i in range(count):
        x = (i - (count - 1) / 2) * spacing
        z = 0.0
        if spread:
            z = (1.0 if i % 2 else -1.0) * 1.2
        scale = 1.0 + rng.uniform(-0.04, 0.04)
        phase = rng.uniform(0, 0.15) if spread or style.kind == "militia" else 0.0
        people.append((figure(model, "S%d" % i, style, x + rng.uniform(-0.1, 0.1), z, weapon, scale=scale, hat_tall=tall), phase))
    regimental_colours(model, people[count // 2][0])
    idle = merge_keys(*[idle_keys(b, 4.0, p) for b, p in people])
    walk = merge_keys(*[walker_keys(b, 1.0, 0.5, 0.05, p) for b, p in people])
    attack = merge_keys(*[(charge_keys if weapon == "sword" else volley_keys)(b, 1.6, p) for b, p in people])
    retreat = merge_keys(*[retreat_keys(b, 1.4, 0.5 * (i % 2), (0.0, 1.6, 0.7, 2.2)[i % 4]) for i, (b, _) in enumerate(people)])
    return model, [("idle", idle), ("walk", walk), ("attack", attack), ("retreat", retreat)]


def horse(model, prefix, x, z, colour="horse", harness=False):
    """A horse along z, its head at -z: bones prefix+Horse (the body) and four legs."""
    body = model.bone(prefix + "Horse", "Root", (x, 2.8, z))
    model.box(body, colour, (x - 0.7, 2.2, z - 2.0), (x + 0.7, 3.6, z + 2.0))
    model.box(body, colour, (x - 0.45, 3.0, z - 3.0), (x + 0.45, 4.0, z - 1.7), ("x", -0.6, (x, 3.3, z - 2.0)))
    model.box(body, colour, (x - 0.4, 3.9, z - 3.9), (x + 0.4, 4.6, z - 2.8))
    model.box(body, "horsedark", (x - 0.15, 3.9, z - 2.9), (x + 0.15, 4.8, z - 1.7))
    model.box(body, "horsedark", (x - 0.18, 2.0, z + 2.0), (x + 0.18, 3.4, z + 2.35))
    if harness:
        model.box(body, "dark", (x - 0.72, 2.8, z - 1.2), (x + 0.72, 3.1, z - 0.9))
    else:
        model.box(body, OWNER, (x - 0.75, 3.0, z - 0.4), (x + 0.75, 3.7, z + 0.9))
    legs = []
    for i, (lx, lz) in enumerate(((-0.45, -1.6), (0.45, -1.6), (-0.45, 1.6), (0.45, 1.6))):
        leg = model.bone(prefix + "Leg%d" % i, body, (x + lx, 2.4, z + lz))
        model.box(leg, colour, (x + lx - 0.2, 0.0, z + lz - 0.22), (x + lx + 0.2, 2.4, z + lz + 0.22))
        legs.append(leg)
    return body, legs


def horse_keys(body, legs, period, swing, gallop):
    n = 8
    keys = {}
    for i, leg in enumerate(legs):
        phase = (0.0, 0.5, 0.5, 0.0)[i] if not gallop else (0.0, 0.12, 0.5, 0.62)[i]
        keys[leg] = turn_keys(period, "x", [swing * math.sin(2 * math.pi * (k / n + phase)) for k in range(n)])
    pitch = [(0.06 if gallop else 0.02) * math.sin(2 * math.pi * k / n) for k in range(n)]
    keys[body] = turn_keys(period, "x", pitch, [(0, (0.25 if gallop else 0.08) * abs(math.sin(2 * math.pi * k / n)), 0) for k in range(n)])
    return keys


def cavalry_model(name, style):
    model = Model(name)
    horse_body, legs = horse(model, "", 0.0, 0.0)
    rider = figure(model, "R", style, 0.0, 0.2, "sword", seat=4.0, parent=horse_body)
    rest_legs = {rider["leg_l"]: turn_keys(4.0, "z", [-0.15] * 4), rider["leg_r"]: turn_keys(4.0, "z", [0.15] * 4)}
    still = {leg: turn_keys(4.0, "x", [0.0] * 4) for leg in legs}
    idle = merge_keys(still, idle_keys(rider, 4.0, 0.0), rest_legs,
                      {legs[0]: turn_keys(4.0, "x", [0.0, 0.0, 0.4, 0.0])})
    walk = merge_keys(horse_keys(horse_body, legs, 1.2, 0.45, False), rest_legs,
                      {rider["arm_r"]: turn_keys(1.2, "x", [0.3] * 4), rider["arm_l"]: turn_keys(1.2, "x", [0.5] * 4)})
    attack = merge_keys(horse_keys(horse_body, legs, 0.6, 0.7, True), rest_legs, charge_keys(rider, 0.6, 0.0))
    # A spent horse plodding with its head low, the rider slumped over it, the sword hanging down at his side.
    plod = {leg: turn_keys(1.6, "x", [0.25, -0.25] if i in (0, 3) else [-0.25, 0.25]) for i, leg in enumerate(legs)}
    retreat = merge_keys(plod, {horse_body: turn_keys(1.6, "x", [-0.1, -0.07])}, rest_legs,
                         {rider["body"]: turn_keys(1.6, "x", [-0.4] * 2), rider["arm_r"]: turn_keys(1.6, "x", [-0.15] * 2),
                          rider["gun"]: turn_keys(1.6, "x", [2.8] * 2), rider["arm_l"]: turn_keys(1.6, "x", [0.6] * 2)})
    return model, [("idle", idle), ("walk", walk), ("attack", attack), ("retreat", retreat)]


def wheel(model, bone, x, y, z, radius, colour="darkwood"):
    model.box(bone, colour, (x - 0.12, y - radius, z - 0.18), (x + 0.12, y + radius, z + 0.18))
    model.box(bone, colour, (x - 0.12, y - 0.18, z - radius), (x + 0.12, y + 0.18, z + radius))
    model.box(bone, "iron", (x - 0.2, y - 0.25, z - 0.25), (x + 0.2, y + 0.25, z + 0.25))


def artillery_model(name, style):
    model = Model(name)
    carriage = model.bone("Carriage", "Root", (0.0, 1.5, 0.0))
    barrel = model.bone("Barrel", carriage, (0.0, 2.4, -0.2))
    # Cheeks, the trail down to the ground behind, the axle and two big wheels.
    model.box(carriage, "wood", (-0.5, 1.1, -0.9), (0.5, 2.1, 1.1))
    model.box(carriage, "wood", (-0.3, 0.3, 1.0), (0.3, 1.1, 3.8), ("x", -0.3, (0.0, 1.1, 1.0)))
    model.box(carriage, "iron", (-1.25, 1.4, -0.15), (1.25, 1.6, 0.15))
    for side in (-1, 1):
        wheel(model, carriage, side * 1.15, 1.5, 0.0, 1.5)
    # The barrel: a long bronze tube with a ring at the muzzle and the breech.
    model.box(barrel, "bronze", (-0.42, 2.05, -4.6), (0.42, 2.75, 0.8))
    model.box(barrel, "bronze", (-0.5, 1.98, -4.7), (0.5, 2.82, -4.2))
    model.box(barrel, "bronze", (-0.52, 1.95, 0.4), (0.52, 2.85, 1.0))
    crew = [figure(model, "G0", style, -2.6, 1.4, "rammer", scale=0.95),
            figure(model, "G1", style, 2.6, 1.8, "none", scale=0.95)]
    idle = merge_keys(idle_keys(crew[0], 4.0, 0.0), idle_keys(crew[1], 4.0, 0.3))
    walk = merge_keys(walker_keys(crew[0], 1.0, 0.5, 0.05, 0.0), walker_keys(crew[1], 1.0, 0.5, 0.05, 0.0, musket_arm=False),
                      {carriage: turn_keys(1.0, "x", [0.0, 0.02, 0.0, -0.02], [(0, 0, 0), (0, 0.05, 0), (0, 0, 0), (0, 0.05, 0)])})
    fire = [(0, 0, 0), (0, 0, 1.1), (0, 0, 0.9), (0, 0, 0.5), (0, 0, 0.2), (0, 0, 0), (0, 0, 0), (0, 0, 0)]
    attack = merge_keys({barrel: turn_keys(2.0, "x", [0.0, -0.15, -0.12, -0.06, 0.0, 0.0, 0.0, 0.0], fire),
                         carriage: turn_keys(2.0, "x", [0.0] * 8, [(0, 0, 0), (0, 0, 0.4), (0, 0, 0.35), (0, 0, 0.2), (0, 0, 0.1), (0, 0, 0), (0, 0, 0), (0, 0, 0)])},
                        {crew[0]["arm_r"]: turn_keys(2.0, "x", [0.0, 0.0, 0.0, 0.0, 0.9, 1.3, 0.9, 0.3]),
                         crew[0]["body"]: turn_keys(2.0, "x", [0.0, 0.0, 0.0, 0.0, 0.2, 0.3, 0.2, 0.0])},
                        {crew[1]["arm_r"]: turn_keys(2.0, "x", [2.6, 0.2, 0.2, 0.2, 0.2, 0.2, 1.2, 2.6])})
    # The gun dragged away trail first, its crew trudging beside it.
    retreat = merge_keys({carriage: turn_keys(1.4, "y", [math.pi] * 2, [(0, 0.05, 0), (0, 0, 0)])},
                         retreat_keys(crew[0], 1.4, 0.0, 0.0, musket_arm=False), retreat_keys(crew[1], 1.4, 0.5, 1.2, musket_arm=False))
    return model, [("idle", idle), ("walk", walk), ("attack", attack), ("retreat", retreat)]


def service_model(name, style):
    model = Model(name)
    cart = model.bone("Cart", "Root", (0.0, 1.2, 1.5))
    model.box(cart, "wood", (-1.2, 1.0, -0.6), (1.2, 2.1, 3.6))
    for z in (0.0, 1.5, 3.0):
        model.box(cart, "canvas", (-1.15, 2.1, z - 0.1), (1.15, 3.4, z + 0.7), ("x", 0.0, (0, 0, 0)))
    model.wedge(cart, "canvas", (-1.2, 3.0, -0.2), (1.2, 3.8, 3.5), 0.6)
    model.box(cart, "wood", (-0.1, 1.2, -2.6), (0.1, 1.4, -0.6))
    axles = []
    for i, z in enumerate((0.3, 2.9)):
        axle = model.bone("Wheel%d" % i, cart, (0.0, 1.0, z))
        for side in (-1, 1):
            wheel(model, axle, side * 1.35, 1.0, z, 0.95)
        axles.append(axle)
    horse_body, legs = horse(model, "", 0.0, -4.0, "horse", harness=True)
    # The driver sits on the box at the wagon's front.
    driver = figure(model, "D", style, 0.0, -0.2, "none", seat=2.3, parent=cart)
    sitting = {driver["leg_l"]: turn_keys(4.0, "x", [1.3] * 4), driver["leg_r"]: turn_keys(4.0, "x", [1.3] * 4),
               driver["arm_l"]: turn_keys(4.0, "x", [0.9] * 4), driver["arm_r"]: turn_keys(4.0, "x", [0.9] * 4)}
    still = {leg: turn_keys(4.0, "x", [0.0] * 4) for leg in legs}

    def rolling(period):
        return {axle: turn_keys(period, "x", [-2 * math.pi * k / 4 for k in range(4)]) for axle in axles}

    idle = merge_keys(still, sitting)
    walk = merge_keys(horse_keys(horse_body, legs, 1.2, 0.45, False), sitting, rolling(1.2))
    return model, [("idle", idle), ("walk", walk)]


def land_model(culture, kind, rng):
    name = "%s_%s" % (culture, kind)
    style = Style(culture, kind, rng)
    if kind == "infantry":
        return foot_model(name, style, 3, 1.9, "musket")
    if kind == "guard":
        return foot_model(name, style, 3, 1.9, "musket", tall=True)
    if kind == "militia":
        return foot_model(name, style, 3, 1.9, "pike")
    if kind == "light_infantry":
        return foot_model(name, style, 2, 2.8, "musket", spread=True)
    if kind == "cavalry":
        return cavalry_model(name, style)
    if kind == "artillery":
        return artillery_model(name, style)
    return service_model(name, style)


LAND_KINDS = ["guard", "infantry", "militia", "light_infantry", "cavalry", "artillery", "service"]


# ---------------------------------------------------------------------------------------------------------------
# Ships

def hull(model, bone, length, beam, height, stripes):
    """A hull along z, the bow at -z: a keel narrowing downwards, a raised stern, gun-port stripes."""
    half = length / 2
    model.wedge(bone, "hull", (-beam / 2, -0.6, -half + 1.0), (beam / 2, height, half), beam / 2, beam * 0.25)
    model.box(bone, "hull", (-beam * 0.2, -0.8, -half + 0.2), (beam * 0.2, height - 0.2, half - 0.4))
    model.wedge(bone, "hull", (-beam * 0.35, 0.0, -half), (beam * 0.35, height + 0.2, -half + 1.2), beam * 0.35)
    model.box(bone, "darkwood", (-beam * 0.45, height, half - 2.0), (beam * 0.45, height + 1.1, half))
    model.box(bone, "wood", (-beam / 2 + 0.1, height - 0.05, -half + 1.0), (beam / 2 - 0.1, height + 0.1, half - 2.0))
    for i in range(stripes):
        y = height - 0.45 - i * 0.8
        model.box(bone, "ochre", (-beam / 2 - 0.04, y - 0.3, -half + 1.5), (beam / 2 + 0.04, y, half - 0.3))
        for k in range(int(length / 1.6) - 2):
            z = -half + 2.0 + k * 1.6
            model.box(bone, "dark", (-beam / 2 - 0.06, y - 0.25, z), (beam / 2 + 0.06, y - 0.05, z + 0.45))
    model.box(bone, "wood", (-0.1, height - 0.2, -half - 2.2), (0.1, height, -half + 0.5), ("x", -0.3, (0, height, -half)))


def mast(model, bone, z, height, sail_width, sails, deck, pennant=False):
    model.box(bone, "wood", (-0.12, deck, z - 0.12), (0.12, deck + height, z + 0.12))
    y = deck + 1.0
    step = (height - 1.2) / sails
    for i in range(sails):
        width = sail_width * (1.0 - 0.18 * i)
        model.box(bone, "darkwood", (-width / 2 - 0.2, y + step - 0.1, z - 0.08), (width / 2 + 0.2, y + step, z + 0.08))
        model.box(bone, "sail", (-width / 2, y + 0.15, z - 0.25), (width / 2, y + step - 0.1, z - 0.05), ("x", 0.1, (0, y + step, z)))
        y += step
    if pennant:
        model.box(bone, OWNER, (-0.04, deck + height - 0.5, z), (0.04, deck + height, z + 2.2))
        model.box(bone, "white", (-0.05, deck + height - 0.5, z + 0.7), (0.05, deck + height, z + 1.4))


def ship_keys(bone, roll, period):
    """Rolling from side to side and heaving on the swell."""
    n = 4
    rolls = [(roll * math.sin(2 * math.pi * k / n)) for k in range(n)]
    heave = [(0, 0.15 * math.sin(2 * math.pi * k / n + 1.0), 0) for k in range(n)]
    return turn_keys(period, "z", rolls, heave)


def ship_model(name, kind):
    model = Model(name)
    body = model.bone("Hull", "Root", (0.0, 0.0, 0.0))
    if kind == "big_ship":
        hull(model, body, 14.0, 3.6, 2.6, 2)
        for z, h, w, sails, flag in ((-4.0, 10.0, 4.6, 3, False), (0.0, 12.0, 5.4, 3, True), (4.0, 8.5, 4.0, 2, False)):
            mast(model, body, z, h, w, sails, 2.6, flag)
        model.box(body, "sail", (-0.05, 2.8, -9.0), (0.05, 6.0, -6.6), ("x", 0.5, (0, 2.8, -7.0)))
    elif kind == "light_ship":
        hull(model, body, 11.0, 2.8, 2.0, 1)
        for z, h, w, flag in ((-2.2, 9.5, 4.2, True), (2.2, 8.0, 3.6, False)):
            mast(model, body, z, h, w, 2, 2.0, flag)
        model.box(body, "sail", (-0.05, 2.3, -7.2), (0.05, 5.2, -5.4), ("x", 0.5, (0, 2.3, -5.6)))
    elif kind == "galley":
        hull(model, body, 12.0, 2.4, 1.4, 0)
        model.box(body, "red", (-1.25, 1.0, -4.5), (1.25, 1.3, 5.0))
        for k in range(7):
            z = -4.0 + k * 1.3
            for side in (-1, 1):
                model.box(body, "wood", (side * 1.2 - 0.08, 0.7, z - 0.08), (side * 3.6 + 0.08, 0.86, z + 0.08),
                          ("z", side * 0.35, (side * 1.2, 0.8, z)))
        model.box(body, "wood", (-0.12, 1.4, -1.62), (0.12, 8.0, -1.38))
        model.box(body, "wood", (-0.08, 3.0, -6.0), (0.08, 3.2, 3.5), ("x", 0.45, (0, 5.0, -1.5)))
        model.wedge(body, "sail", (-0.06, 2.0, -5.5), (0.06, 7.6, 2.5), 0.06)
        model.box(body, OWNER, (-0.04, 7.5, -1.5), (0.04, 8.0, 0.6))
        model.box(body, "canvas", (-1.0, 1.4, 3.8), (1.0, 2.6, 5.6))
    else:
        hull(model, body, 10.0, 3.6, 2.2, 0)
        model.box(body, "canvas", (-1.4, 2.3, -2.5), (1.4, 3.2, 2.0))
        model.box(body, "wood", (-1.5, 2.2, -2.6), (1.5, 2.4, 2.1))
        mast(model, body, -0.5, 8.5, 4.2, 2, 2.2, True)
    return model, [("idle", {body: ship_keys(body, 0.035, 6.0)})]


NAVAL_KINDS = ["big_ship", "light_ship", "galley", "transport"]
SHIP_MODEL = "light_ship"


# Frames a loop: the standing loop is slow, marching and fighting quicker; a retreat is two trudging steps.
FRAMES = {"idle": 2, "walk": 4, "attack": 4, "retreat": 2}


def unit_models(seed=DEFAULT_SEED):
    """(model, its animation sets) of every unit, land and naval."""
    rng = random.Random(seed)
    models = [land_model(culture, kind, rng) for culture in CULTURES for kind in LAND_KINDS]
    return models + [ship_model(kind, kind) for kind in NAVAL_KINDS]


def model_type_names(model, sets):
    """The gfx type of each loop the model is shown with: NAME stands (a ship rocks at anchor), NAME_walk marches,
    NAME_attack fights, NAME_retreat falls back."""
    return {model.name if set_name == "idle" else model.name + "_" + set_name: keys for set_name, keys in sets}


def unit_model_files(seed=DEFAULT_SEED):
    """File name to bytes: every loop of every unit model as the animation cache the engine reads, and the palette."""
    files = {}
    for model, sets in unit_models(seed):
        for name, keys in model_type_names(model, sets).items():
            loop = name[len(model.name) + 1:] or "idle"
            files[name + ".meshb"] = model.animation(keys, FRAMES[loop])
    files[PALETTE_FILE] = palette_texture()
    files[MASK_FILE] = palette_mask_texture()
    return files


# Every unit casts the map's shadow.
ENTRY = '\tanimatedType = {\n\t\tname = "%s"\n\t\txFile = "gfx/models/%s.mesh"\n\t\tshadow_effect = yes\n\t}\n'


def unit_gfx_entries():
    """The unit entries of data/interface/provincemodels.gfx."""
    out = ""
    for model, sets in unit_models():
        for name in model_type_names(model, sets):
            out += ENTRY % (name, name)
    # Every fleet on the map shows "ship": the light ship.
    return out + ENTRY % ("ship", SHIP_MODEL)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("seed=")]
    seeds = [int(a[5:]) for a in sys.argv[1:] if a.startswith("seed=")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "gfx", "models")
    os.makedirs(root, exist_ok=True)
    files = unit_model_files(seeds[-1] if seeds else DEFAULT_SEED)
    if "gfx" in args[1:]:
        # The entries provincemodels.gfx holds for them, to compare.
        files = {"unitmodels.gfx": unit_gfx_entries().encode("latin-1")}
    for name, data in files.items():
        with open(os.path.join(root, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
