"""The sample models animated frame by frame, for tools/make_models.py: mesh animation files of the data language.

- cannon.mesh: a field gun firing: the barrel recoils and runs out again over 10 frames, with the locators
  "muzzle" (the barrel's mouth, moving with it) and "breech"; effects start at frame 1. Texture cannon.tga.
- flag.mesh: a banner waving on its pole over 24 frames. Texture flag.tga, and flag_color.tga whose red and
  green mark where the owner's first and second colours show.
Vertices are nine numbers: position, one unused, normal, texture coordinates. The files are written as a
right-handed tool writes them: the engine mirrors x and flips v when it loads them.
"""
import math

from make_models import box, merge, tga

CANNON_FRAMES = 10
FLAG_FRAMES = 24
FLAG_COLUMNS = 8
FLAG_ROWS = 5


def number(value):
    text = "%.4f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def numbers(values, per_line):
    lines = []
    for start in range(0, len(values), per_line):
        lines.append(" ".join(number(v) for v in values[start:start + per_line]))
    return ("\n\t\t\t").join(lines)


def file_vertices(positions, normals, uvs):
    """The nine numbers of each vertex, x mirrored and v flipped as the file holds them."""
    out = []
    for i in range(len(positions) // 3):
        x, y, z = positions[3 * i:3 * i + 3]
        nx, ny, nz = normals[3 * i:3 * i + 3]
        u, v = uvs[2 * i:2 * i + 2]
        out += [-x, y, z, 0, -nx, ny, nz, u, 1 - v]
    return out


def translation(x, y, z):
    return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1]


def frame_text(indices, vertices, locators):
    text = "\tframe = {\n"
    text += "\t\tnoOfTriangles = %d\n" % (len(indices) // 3)
    text += "\t\tnoOfVertices = %d\n" % (len(vertices) // 9)
    text += "\t\tstance = 0\n"
    text += "\t\tindices = {\n\t\t\t%s\n\t\t}\n" % numbers(indices, 24)
    text += "\t\tvertices = {\n\t\t\t%s\n\t\t}\n" % numbers(vertices, 9)
    for name, matrix in locators:
        text += '\t\tlocatorname = "%s"\n' % name
        text += "\t\tlocatormatrix = { %s }\n" % " ".join(number(v) for v in matrix)
    return text + "\t}\n"


def animation_text(comment, speed, stance, effect_start, texture, frames):
    text = "# %s\n" % comment
    text += "animation = {\n"
    text += "\tspeed = %s\n" % number(speed)
    text += "\tversion = 1.0\n"
    text += '\tversionName = "Talvora sample"\n'
    text += "\tframes = %d\n" % len(frames)
    text += '\tstance = "%s"\n' % stance
    text += "\tEffectStartFrame = %d\n" % effect_start
    text += '\ttextureFile = "%s"\n' % texture
    for frame in frames:
        text += frame_text(*frame)
    return text + "}\n"


def remap_u(geometry, low, high):
    p, n, u, tri = geometry
    mapped = []
    for i in range(0, len(u), 2):
        mapped += [low + (high - low) * u[i], u[i + 1]]
    return p, n, mapped, tri


def recoil(frame):
    """How far the barrel has run back: at once on firing, then slowly out again."""
    if frame == 0:
        return 0.0
    return 0.45 * (1 - (frame - 1) / (CANNON_FRAMES - 1)) ** 2


def cannon_frame(frame):
    back = recoil(frame)
    carriage = remap_u(merge(box(-1.2, 0.3, -0.35, 0.4, 0.6, 0.35), box(-0.2, 0.0, -0.55, 0.2, 0.7, -0.45),
                             box(-0.2, 0.0, 0.45, 0.2, 0.7, 0.55)), 0.5, 1.0)
    barrel = remap_u(box(-0.6 - back, 0.6, -0.12, 1.4 - back, 0.84, 0.12), 0.0, 0.5)
    p, n, u, tri = merge(carriage, barrel)
    locators = [("muzzle", translation(1.4 - back, 0.72, 0.0)), ("breech", translation(-0.6 - back, 0.72, 0.0))]
    return tri, file_vertices(p, n, u), locators


def flag_frame(frame):
    phase = 2 * math.pi * frame / FLAG_FRAMES
    p, n, u, tri = box(-0.06, 0.0, -0.06, 0.06, 3.0, 0.06)
    u = [0.9 + 0.1 * value if i % 2 == 0 else value for i, value in enumerate(u)]
    base = len(p) // 3
    width, height, top = 1.6, 1.0, 2.9
    for row in range(FLAG_ROWS + 1):
        for column in range(FLAG_COLUMNS + 1):
            s = column / FLAG_COLUMNS
            t = row / FLAG_ROWS
            wave = 0.18 * s * math.sin(3.0 * s - phase)
            slope = 0.18 * (math.sin(3.0 * s - phase) + 3.0 * s * math.cos(3.0 * s - phase)) / width
            length = math.sqrt(1 + slope * slope)
            p += [0.06 + width * s, top - height * t, wave]
            n += [-slope / length, 0.0, 1.0 / length]
            u += [0.85 * s, t]
    for row in range(FLAG_ROWS):
        for column in range(FLAG_COLUMNS):
            a = base + row * (FLAG_COLUMNS + 1) + column
            b = a + FLAG_COLUMNS + 1
            tri += [a, b, a + 1, a + 1, b, b + 1]
    return tri, file_vertices(p, n, u), []


def cannon_texture(x, y):
    if x < 16:
        return (176, 128, 60, 255) if y % 8 else (120, 84, 40, 255)
    return (96, 64, 40, 255) if (x + y) % 6 else (70, 46, 28, 255)


def flag_texture(x, y):
    if x >= 28:
        return (110, 80, 50, 255)
    emblem = (x - 12) ** 2 + (y - 16) ** 2 < 25
    return (235, 225, 200, 255) if emblem else (250, 250, 250, 255)


def flag_colour_mask(x, y):
    if x >= 28 or (x - 12) ** 2 + (y - 16) ** 2 < 25:
        return (0, 0, 0, 255)
    return (255, 0, 0, 255) if y < 16 else (0, 255, 0, 255)


def mesh_animation_files():
    cannon = animation_text("A field gun firing; objects at \"muzzle\" start their effects at frame 1.", 20.0, "fire", 1,
                            "gfx/models/cannon.tga", [cannon_frame(f) for f in range(CANNON_FRAMES)])
    flag = animation_text("A banner waving on its pole, coloured by its owner through flag_color.tga.", 16.0, "idle", 0,
                          "gfx/models/flag.tga", [flag_frame(f) for f in range(FLAG_FRAMES)])
    return {
        "cannon.mesh": cannon.encode("latin-1"),
        "flag.mesh": flag.encode("latin-1"),
        "cannon.tga": tga(32, 16, cannon_texture),
        "flag.tga": tga(32, 32, flag_texture),
        "flag_color.tga": tga(32, 32, flag_colour_mask),
    }
