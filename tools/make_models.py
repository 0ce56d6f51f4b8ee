#!/usr/bin/env python3
"""Builds the sample models of the engine's own asset format and writes them to data/gfx/models/.

Usage: tools/make_models.py [output folder, default data/gfx/models]

- tower.asset: a static watch tower with two levels of detail (a stepped tower near, a plain block far; "loddist"
  0 and 40) and a "Collision" mesh, a box around the tower; tower_binary.asset is the same tree in binary form.
- soldier.asset: a skinned figure of two blocks on a skeleton of three joints (root, body, arms), with the
  locators "weapon" (on the arms) and "banner" (on no joint).
- animations/soldier_walk.anim and animations/soldier_idle.anim: the body swaying and the arms bobbing;
  animations/soldier.asset lists them as "soldier_walk" and "soldier_idle".
- tower_near.tga, tower_far.tga, soldier.tga: their textures.
- mapobject_1.asset to mapobject_3.asset: the map's trees (broadleaf, conifer, birch), a trunk and a crown of
  pyramids near and one pyramid far, with tangents and a second texture set as the instanced tree pass reads them; mapobject.tga.
- cannon.mesh and flag.mesh: models animated frame by frame, with their textures (tools/make_mesh_animations.py).
- the ".x" models of xmodels.py with their textures.
- the models provinces show on the map (forts, ports, markers) of provincemodels.py, and the units' (soldiers,
  riders, guns, wagons of every culture, ships) of unitmodels.py.
Every number is a float32 written so that it reads back exactly, so the text and binary forms hold the same tree.
"""
import math
import os
import struct
import sys

from make_textures import tga

TEXT_TAG = b"ZEL\n"


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def text_number(value, kind):
    return ("%.9g" % f32(value)) if kind == "f" else str(int(value))


def text_property(name, kind, values):
    if kind == "s":
        quoted = " ".join('"' + v.replace("\\", "\\\\").replace('"', '\\"') + '"' for v in values)
        return "%s s %d %s\n" % (name, len(values), quoted)
    lines = []
    for start in range(0, len(values), 12):
        lines.append(" ".join(text_number(v, kind) for v in values[start:start + 12]))
    return "%s %s %d %s\n" % (name, kind, len(values), "\n".join(lines))


def write_text(node, depth=0):
    """node: (name, [(property name, kind, values)], [children]); the root has no name."""
    name, properties, children = node
    out = ""
    if depth > 0:
        out += "[" * depth + name + "]\n"
    for prop in properties:
        out += text_property(*prop)
    for child in children:
        out += write_text(child, depth + 1)
    return out


def write_binary(node, depth=0):
    name, properties, children = node
    out = bytearray()
    if depth > 0:
        out += b"[" * depth + name.encode("latin-1") + b"\0"
    for prop_name, kind, values in properties:
        out += b"!" + bytes([len(prop_name)]) + prop_name.encode("latin-1") + kind.encode() + struct.pack("<I", len(values))
        for v in values:
            if kind == "f":
                out += struct.pack("<f", v)
            elif kind == "i":
                out += struct.pack("<i", v)
            else:
                data = v.encode("latin-1") + b"\0"
                out += struct.pack("<I", len(data)) + data
    for child in children:
        out += write_binary(child, depth + 1)
    return bytes(out)


def box(x0, y0, z0, x1, y1, z1):
    """Positions, normals, texture coordinates and triangles of a box, four vertices a face."""
    faces = [
        ((1, 0, 0), [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)]),
        ((-1, 0, 0), [(x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0)]),
        ((0, 1, 0), [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)]),
        ((0, -1, 0), [(x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1)]),
        ((0, 0, 1), [(x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1)]),
        ((0, 0, -1), [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]),
    ]
    p, n, u, tri = [], [], [], []
    for normal, corners in faces:
        base = len(p) // 3
        for corner, uv in zip(corners, [(0, 1), (0, 0), (1, 0), (1, 1)]):
            p += corner
            n += normal
            u += uv
        tri += [base, base + 1, base + 2, base, base + 2, base + 3]
    return p, n, u, tri


def merge(*meshes):
    p, n, u, tri = [], [], [], []
    for mp, mn, mu, mt in meshes:
        base = len(p) // 3
        p += mp
        n += mn
        u += mu
        tri += [base + i for i in mt]
    return p, n, u, tri


def bounds(p):
    xs, ys, zs = p[0::3], p[1::3], p[2::3]
    return [min(xs), min(ys), min(zs)], [max(xs), max(ys), max(zs)]


def mesh_node(geometry, material, skin=None):
    p, n, u, tri = geometry
    low, high = bounds(p)
    children = []
    if skin is not None:
        children.append(("skin", [("ix", "i", skin[0]), ("w", "f", skin[1])], []))
    children.append(("material", [(key, "s", [value]) for key, value in material], []))
    children.append(("aabb", [("min", "f", low), ("max", "f", high)], []))
    return ("mesh", [("p", "f", p), ("n", "f", n), ("u0", "f", u), ("tri", "i", tri)], children)


def tower():
    near = merge(box(-1, 0, -1, 1, 3, 1), box(-1.25, 3, -1.25, 1.25, 3.5, 1.25), box(-0.5, 3.5, -0.5, 0.5, 4.5, 0.5))
    far = box(-1.25, 0, -1.25, 1.25, 4.5, 1.25)
    collision_p, _, _, collision_tri = box(-1.25, 0, -1.25, 1.25, 4.5, 1.25)
    return ("", [], [
        ("object", [("loddist", "f", [0.0, 40.0])], [
            ("near", [("lod", "i", [0])], [mesh_node(near, [("shader", "Plain"), ("diff", "tower_near.tga")])]),
            ("far", [("lod", "i", [1])], [mesh_node(far, [("shader", "Plain"), ("diff", "tower_far.tga")])]),
            ("collision", [], [("mesh", [("p", "f", collision_p), ("tri", "i", collision_tri)],
                                [("material", [("shader", "s", ["Collision"])], [])])]),
        ]),
    ])


def translation_inverse(x, y, z):
    return [1, 0, 0, 0, 1, 0, 0, 0, 1, -x, -y, -z]


def soldier():
    legs = box(-0.4, 0, -0.3, 0.4, 1.2, 0.3)
    body = box(-0.6, 1.2, -0.35, 0.6, 2.2, 0.35)
    geometry = merge(legs, body)
    vertices = len(geometry[0]) // 3
    legs_count = len(legs[0]) // 3
    ix, w = [], []
    for v in range(vertices):
        joint = 1 if v < legs_count else 2
        ix += [joint, 0, -1, -1]
        w += [1.0, 0.0, 0.0, 0.0]
    skeleton = ("skeleton", [], [
        ("root", [("tx", "f", translation_inverse(0, 0, 0)), ("ix", "i", [0]), ("pa", "i", [-1])], []),
        ("body", [("tx", "f", translation_inverse(0, 0, 0)), ("ix", "i", [1]), ("pa", "i", [0])], []),
        ("arms", [("tx", "f", translation_inverse(0, 1.2, 0)), ("ix", "i", [2]), ("pa", "i", [1])], []),
    ])
    return ("", [], [
        ("object", [], [
            ("figure", [("lod", "i", [0])], [mesh_node(geometry, [("shader", "Plain"), ("diff", "soldier.tga")], (ix, w)), skeleton]),
        ]),
        ("locator", [], [
            ("weapon", [("p", "f", [0.7, 1.8, 0]), ("q", "f", [0, 0, 0, 1]), ("pa", "s", ["arms"])], []),
            ("banner", [("p", "f", [0, 2.6, 0]), ("q", "f", [0, 0, 0, 1])], []),
        ]),
    ])


def joint_info(name, channels, t, q, s):
    return (name, [("sa", "s", [channels]), ("t", "f", t), ("q", "f", q), ("s", "f", [s])], [])


def animation(frames, body_angle, arms_lift):
    """Frames of the body turning about z by body_angle(frame) and the arms rising by arms_lift(frame)."""
    t, q = [], []
    for frame in range(frames):
        half = body_angle(frame) / 2
        q += [0, 0, math.sin(half), math.cos(half)]
        t += [0, 1.2 + arms_lift(frame), 0]
        q += [0, 0, 0, 1]
    return ("", [], [
        ("info", [("fps", "f", [8.0]), ("sa", "i", [frames]), ("j", "i", [3])], [
            joint_info("root", "", [0, 0, 0], [0, 0, 0, 1], 1.0),
            joint_info("body", "q", [0, 0, 0], [0, 0, 0, 1], 1.0),
            joint_info("arms", "tq", [0, 1.2, 0], [0, 0, 0, 1], 1.0),
        ]),
        ("samples", [("t", "f", t), ("q", "f", q)], []),
    ])


def stones(x, y):
    mortar = y % 8 == 0 or (x + (4 if (y // 8) % 2 else 0)) % 16 == 0
    return (90, 84, 76, 255) if mortar else (168, 160, 140, 255)


def tree_mesh(geometry):
    """A tree part with tangents along x and the first texture set repeated as the second."""
    p, n, u, tri = geometry
    low, high = bounds(p)
    vertices = len(p) // 3
    return ("mesh", [("p", "f", p), ("n", "f", n), ("ta", "f", [1.0, 0.0, 0.0, 1.0] * vertices), ("u0", "f", u), ("u1", "f", u),
                     ("tri", "i", tri)],
            [("material", [("shader", "s", ["Plain"]), ("diff", "s", ["mapobject.tga"])], []),
             ("aabb", [("min", "f", low), ("max", "f", high)], [])])


def squeeze_u(geometry, low, high):
    """The geometry with its u coordinates moved into [low, high] of the texture."""
    p, n, u, tri = geometry
    return p, n, [low + (high - low) * value if k % 2 == 0 else value for k, value in enumerate(u)], tri


def pyramid(half, y0, y1, layers):
    """A crown of stacked four-sided pyramids, each narrower than the one below, with flat normals."""
    p, n, u, tri = [], [], [], []
    for layer in range(layers):
        width = half * (1.0 - 0.25 * layer)
        bottom = y0 + (y1 - y0) * layer / (layers + 1.0)
        top = y0 + (y1 - y0) * (layer + 2.0) / (layers + 1.0)
        corners = [(-width, bottom, -width), (width, bottom, -width), (width, bottom, width), (-width, bottom, width)]
        for side in range(4):
            a, b = corners[side], corners[(side + 1) % 4]
            apex = (0.0, top, 0.0)
            ex, ey, ez = b[0] - a[0], b[1] - a[1], b[2] - a[2]
            fx, fy, fz = apex[0] - a[0], apex[1] - a[1], apex[2] - a[2]
            nx, ny, nz = ey * fz - ez * fy, ez * fx - ex * fz, ex * fy - ey * fx
            length = math.sqrt(nx * nx + ny * ny + nz * nz)
            base = len(p) // 3
            for vertex, uv in zip((a, b, apex), ((0.0, 1.0), (1.0, 1.0), (0.5, 0.0))):
                p += vertex
                n += [-nx / length, -ny / length, -nz / length]
                u += uv
            tri += [base, base + 2, base + 1]
    return p, n, u, tri


def map_tree(crown_width, crown_height, layers):
    """A tree of the map: a trunk and a crown of stacked pyramids near, the crown alone far; "loddist" 0 and 300."""
    trunk = squeeze_u(box(-0.2, 0, -0.2, 0.2, 0.9, 0.2), 0.0, 0.2)
    crown = squeeze_u(pyramid(crown_width, 0.7, 0.7 + crown_height, layers), 0.3, 1.0)
    far = squeeze_u(pyramid(crown_width, 0.0, 0.7 + crown_height, 1), 0.3, 1.0)
    return ("", [], [
        ("object", [("loddist", "f", [0.0, 300.0])], [
            ("near", [("lod", "i", [0])], [tree_mesh(merge(trunk, crown))]),
            ("far", [("lod", "i", [1])], [tree_mesh(far)]),
        ]),
    ])


def tree_bark_and_leaves(x, y):
    if x < 4:
        return (96, 70, 44, 255)
    shade = 80 + ((x * 7 + y * 13) % 5) * 10
    return (34, shade, 40, 255)


ANIMATION_LIST = """# The animations of the sample soldier.
animation = {
	name = "soldier_walk"
	file = "gfx/models/animations/soldier_walk.anim"
}
animation = {
	name = "soldier_idle"
	file = "gfx/models/animations/soldier_idle.anim"
}
"""


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "gfx", "models")
    os.makedirs(os.path.join(root, "animations"), exist_ok=True)
    files = {
        "tower.asset": TEXT_TAG + write_text(tower()).encode("latin-1"),
        "tower_binary.asset": b"@@b@" + write_binary(tower()),
        "soldier.asset": TEXT_TAG + write_text(soldier()).encode("latin-1"),
        "animations/soldier_walk.anim": TEXT_TAG + write_text(animation(
            9, lambda f: 0.35 * math.sin(f * math.pi / 4), lambda f: 0.0)).encode("latin-1"),
        "animations/soldier_idle.anim": TEXT_TAG + write_text(animation(
            5, lambda f: 0.0, lambda f: 0.25 * math.sin(f * math.pi / 2))).encode("latin-1"),
        "animations/soldier.asset": ANIMATION_LIST.encode("latin-1"),
        "tower_near.tga": tga(32, 32, stones),
        "tower_far.tga": tga(8, 8, lambda x, y: (150, 70, 50, 255)),
        "soldier.tga": tga(8, 8, lambda x, y: (40, 70, 160, 255) if y < 6 else (220, 200, 60, 255)),
        "mapobject_1.asset": TEXT_TAG + write_text(map_tree(1.3, 2.2, 1)).encode("latin-1"),
        "mapobject_2.asset": TEXT_TAG + write_text(map_tree(1.0, 3.4, 3)).encode("latin-1"),
        "mapobject_3.asset": TEXT_TAG + write_text(map_tree(1.1, 2.8, 2)).encode("latin-1"),
        "mapobject.tga": tga(16, 16, tree_bark_and_leaves),
    }
    from make_mesh_animations import mesh_animation_files
    files.update(mesh_animation_files())
    from xmodels import x_model_files
    files.update(x_model_files())
    from provincemodels import province_model_files
    files.update(province_model_files())
    from unitmodels import unit_model_files
    files.update(unit_model_files())
    for name, data in files.items():
        with open(os.path.join(root, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
