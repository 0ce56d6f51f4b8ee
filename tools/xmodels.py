"""The sample models in text ".x" form, written by make_models.py into data/gfx/models/.

- watchpost.x: a static post of two materials, stone below and a roof above, each with its texture.
- herald.x: a skinned figure on three bones (Root, Body, Arms, each a frame) with two animation sets, "wave"
  (the arms swing about z) and "bow" (the body leans forward about x); herald.tga is its texture.
- signboard.x: a post with a board whose face has the material "text.tga", the surface a placed model shows its
  own text texture on.
- button_plate.x: a flat plate of 2 x 1 with button_plate.tga, the mesh of the sample 3D button.
"""
import math

from make_models import box, merge, tga

HEADER = "xof 0303txt 0032\n"


def num(value):
    return "%.6f" % value


def matrix(rows):
    return ",".join(num(v) for v in rows) + ";;"


def translation(x, y, z):
    return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1]


def triangles(tri):
    return [tri[i:i + 3] for i in range(0, len(tri), 3)]


def material(diffuse, texture):
    r, g, b = diffuse
    body = "  Material {\n   %s;%s;%s;1.000000;;\n   8.000000;\n   0.200000;0.200000;0.200000;;\n   0.000000;0.000000;0.000000;;\n" % (
        num(r), num(g), num(b))
    if texture:
        body += '   TextureFilename { "%s"; }\n' % texture
    return body + "  }\n"


def mesh(name, geometry, face_materials, materials, skin=None, number=num):
    """number writes the positions, normals and texture coordinates (the buildings take shorter ones)."""
    p, n, u, tri = geometry
    count = len(p) // 3
    faces = triangles(tri)
    out = "Mesh %s {\n %d;\n" % (name, count)
    out += ",\n".join(" %s;%s;%s;" % tuple(number(v) for v in p[i * 3:i * 3 + 3]) for i in range(count)) + ";\n"
    out += " %d;\n" % len(faces) + ",\n".join(" 3;%d,%d,%d;" % tuple(f) for f in faces) + ";\n"
    out += " MeshNormals {\n  %d;\n" % count
    out += ",\n".join("  %s;%s;%s;" % tuple(number(v) for v in n[i * 3:i * 3 + 3]) for i in range(count)) + ";\n"
    out += "  %d;\n" % len(faces) + ",\n".join("  3;%d,%d,%d;" % tuple(f) for f in faces) + ";\n }\n"
    out += " MeshTextureCoords {\n  %d;\n" % count
    out += ",\n".join("  %s;%s;" % (number(u[i * 2]), number(u[i * 2 + 1])) for i in range(count)) + ";\n }\n"
    out += " MeshMaterialList {\n  %d;\n  %d;\n  %s;\n" % (len(materials), len(faces), ",".join(str(m) for m in face_materials))
    out += "".join(material(*m) for m in materials) + " }\n"
    if skin:
        out += " XSkinMeshHeader {\n  2;\n  4;\n  %d;\n }\n" % len(skin)
        for bone, vertices, weights, offset in skin:
            out += ' SkinWeights {\n  "%s";\n  %d;\n  %s;\n  %s;\n  %s\n }\n' % (
                bone, len(vertices), ",".join(str(v) for v in vertices), ",".join(num(w) for w in weights), matrix(offset))
    return out + "}\n"


def frame(name, transform, body):
    return "Frame %s {\n FrameTransformMatrix {\n  %s\n }\n%s}\n" % (name, matrix(transform), body)


def watchpost():
    stone = box(-0.8, 0, -0.8, 0.8, 2.4, 0.8)
    roof = box(-1.1, 2.4, -1.1, 1.1, 3.0, 1.1)
    geometry = merge(stone, roof)
    faces = len(geometry[3]) // 3
    stone_faces = len(stone[3]) // 3
    body = mesh("WatchpostMesh", geometry, [0 if f < stone_faces else 1 for f in range(faces)],
                [((1, 1, 1), "watchpost_stone.tga"), ((1, 1, 1), "watchpost_roof.tga")])
    return HEADER + frame("Watchpost", translation(0, 0, 0), body)


def quaternion_keys(axis, angles, position):
    """Rotation, scale and translation keys at ticks 0, 2400 and 4800 of a frame at position."""
    ticks = [0, 2400, 4800]
    rotation = []
    for tick, angle in zip(ticks, angles):
        s, c = math.sin(angle / 2), math.cos(angle / 2)
        rotation.append(" %d;4;%s,%s,%s,%s;;" % (tick, num(c), num(axis[0] * s), num(axis[1] * s), num(axis[2] * s)))
    scale = [" %d;3;1.000000,1.000000,1.000000;;" % tick for tick in ticks]
    moved = [" %d;3;%s,%s,%s;;" % ((tick,) + tuple(num(v) for v in position)) for tick in ticks]
    out = ""
    for kind, keys in ((0, rotation), (1, scale), (2, moved)):
        out += "  AnimationKey {\n  %d;\n  %d;\n %s;\n  }\n" % (kind, len(keys), ",\n ".join(keys))
    return out


def animation_set(name, frames):
    out = "AnimationSet %s {\n" % name
    for frame_name, keys in frames:
        out += " Animation {\n  {%s}\n%s }\n" % (frame_name, keys)
    return out + "}\n"


def herald():
    legs = box(-0.4, 0, -0.3, 0.4, 1.2, 0.3)
    body = box(-0.5, 1.2, -0.3, 0.5, 2.0, 0.3)
    arms = box(-1.2, 1.75, -0.2, 1.2, 2.05, 0.2)
    geometry = merge(legs, body, arms)
    vertices = len(geometry[0]) // 3
    first_body = len(legs[0]) // 3
    first_arms = first_body + len(body[0]) // 3
    root = list(range(first_body))
    body_vertices = list(range(first_body, first_arms))
    arms_vertices = list(range(first_arms, vertices))
    # The arms' lower vertices follow the body half way.
    near = [v for v in arms_vertices if geometry[0][v * 3 + 1] < 1.8]
    body_weights = [(v, 1.0) for v in body_vertices] + [(v, 0.5) for v in near]
    arms_weights = [(v, 0.5 if v in near else 1.0) for v in arms_vertices]
    skin = [
        ("Root", root, [1.0] * len(root), translation(0, 0, 0)),
        ("Body", [v for v, _ in body_weights], [w for _, w in body_weights], translation(0, -1.2, 0)),
        ("Arms", [v for v, _ in arms_weights], [w for _, w in arms_weights], translation(0, -1.9, 0)),
    ]
    faces = len(geometry[3]) // 3
    figure = mesh("HeraldMesh", geometry, [0] * faces, [((1, 1, 1), "herald.tga")], skin)
    hierarchy = frame("Root", translation(0, 0, 0),
                      figure + frame("Body", translation(0, 1.2, 0), frame("Arms", translation(0, 0.7, 0), "")))
    wave = animation_set("wave", [("Arms", quaternion_keys((0, 0, 1), [0.0, 0.6, 0.0], (0, 0.7, 0)))])
    bow = animation_set("bow", [("Body", quaternion_keys((1, 0, 0), [0.0, 0.5, 0.0], (0, 1.2, 0)))])
    return HEADER + hierarchy + "AnimTicksPerSecond {\n 4800;\n}\n" + wave + bow


def signboard():
    post = box(-0.1, 0, -0.1, 0.1, 1.6, 0.1)
    board = box(-0.8, 1.0, -0.15, 0.8, 1.6, -0.1)
    geometry = merge(post, board)
    faces = len(geometry[3]) // 3
    post_faces = len(post[3]) // 3
    body = mesh("SignboardMesh", geometry, [0 if f < post_faces else 1 for f in range(faces)],
                [((0.55, 0.4, 0.25), None), ((1, 1, 1), "text.tga")])
    return HEADER + frame("Signboard", translation(0, 0, 0), body)


def button_plate():
    """A flat plate for a button of a 3D interface scene, its face towards -z."""
    body = mesh("ButtonPlateMesh", box(-1.0, -0.5, -0.1, 1.0, 0.5, 0.1), [0] * 12, [((1, 1, 1), "button_plate.tga")])
    return HEADER + frame("ButtonPlate", translation(0, 0, 0), body)


def x_model_files():
    return {
        "watchpost.x": watchpost().encode("latin-1"),
        "herald.x": herald().encode("latin-1"),
        "signboard.x": signboard().encode("latin-1"),
        "watchpost_stone.tga": tga(8, 8, lambda x, y: (150, 150, 140, 255) if (x + y) % 4 else (110, 110, 100, 255)),
        "watchpost_roof.tga": tga(8, 8, lambda x, y: (170, 60, 40, 255)),
        "herald.tga": tga(8, 8, lambda x, y: (200, 40, 40, 255) if y < 4 else (230, 210, 80, 255)),
        "text.tga": tga(16, 8, lambda x, y: (240, 230, 200, 255)),
        "button_plate.x": button_plate().encode("latin-1"),
        "button_plate.tga": tga(16, 8, lambda x, y: (60, 90, 160, 255) if min(x, y, 15 - x, 7 - y) else (20, 30, 60, 255)),
    }
