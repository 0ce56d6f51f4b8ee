#!/usr/bin/env python3
"""Draws the sample textures of the graphics engine and writes them to data/gfx/.

Usage: tools/make_textures.py [output folder]

- white.tga: 8 x 8 opaque white, 32-bit; the picture drawn where a texture is missing.
- emblem.dds: 64 x 64 DXT5 with its levels: a shield of two colours on a transparent field.
- sky-cube.dds: a cube of 16 x 16 faces in 32-bit colour, one colour per face.
- fog-VOLUME.dds: an 8 x 8 x 4 volume in 32-bit colour, denser with depth.
- button_strip.tga: 256 x 32, four button faces of 64 x 32 side by side, each a bevelled blue plate.
- button.tga: 128 x 32, one bevelled blue plate as wide as the strip's four.
- panel_frame.tga: 64 x 64, a framed panel: an 8-texel dark border with a light rim around a parchment field.
- panel.tga: 32 x 32 opaque parchment, the face of the sample panel type.
- button_looks.tga: 256 x 32, a button in four looks of 64 x 32 side by side (up, down, over, disabled), with clear
  rounded corners.
- window_frame.tga: 64 x 64, a cornered window frame: a 12-texel dark border with a gold rim, clear rounded outer
  corners, and an opaque blue field, so that nothing on the map shows through a window's text.
- bar_frame.tga: 64 x 64, the frame of the bars along the screen's top: a 4-texel dark border with a gold rim, clear
  rounded outer corners, and the window frame's opaque blue field, so two rows of text fit a bar 40 texels high.
- load_corners.tga: 256 x 64, the load screen's four frame corners of 64 x 64 side by side, each a gold bracket.
- language_button.tga: 704 x 32, the four looks of a language row's button, each a bevelled blue plate of 176 x 32.
- languages/<language>.tga: 48 x 32, the flag of each language column of the localisation, for the language choice.
- bar.tga: 128 x 16, a green bar shaded from top to bottom with clear rounded ends.
- tile.tga: 32 x 32 opaque, a cobbled stone tile with a dark joint along its top and left edges, for boxes tiled
  with it.
- progress_back.tga: 128 x 16, the empty field of a progress bar: a dark trough with a light rim, symmetric from top
  to bottom.
- progress_fill.tga: 128 x 16, the fill of a progress bar: white shaded to grey towards its top and bottom edges, to be
  tinted by the bar's colours.
- scroll.tga: 64 x 16, a band of chevrons pointing right on a dark blue field, for scrolling sprites.
- water.tga: 32 x 32 opaque sea blue, lighter along diagonal swells; the face of the sample primitive type.
- oceanBump.tga: 32 x 32, the normals of crossing ripples packed as colours (x in red, y in green, up in blue);
  the bump texture of water primitives.
- map_markers.tga: 128 x 32, four round map markers side by side (gold, blue, green, red), the frames of billboards.
- particle.tga: 32 x 32, a warm round glow fading to clear, for particle emitters.
- flare.tga: 16 x 16, a four-pointed spark, for flares.
- smoke.tga: 32 x 32, a grey puff with a lumpy edge, for gun smoke.
- arrow_head.tga and arrow_body.tga: 32 x 32 and 32 x 16, a white arrow head pointing right and a soft-edged band,
  tinted by the arrows that draw them.
- checkbox_looks.tga: 64 x 16, a check box in four looks of 16 x 16 side by side (unchecked, checked with a tick,
  unchecked under the pointer, disabled), each a framed square.
- pip.tga: 8 x 8, a round gold pip on a clear field.
- scroll_button.tga, scroll_slider.tga and scroll_track.tga: 16 x 16 each, a plain end button (a light framed plate
  with a dark dot), a scrollbar's slider (a bevelled gold knob with a sunken stud) and its track (a dark groove with a
  shadowed and a lit side, drawn as a cornered tile so that it stretches along the bar).
- scroll_up.tga, scroll_down.tga, scroll_left.tga and scroll_right.tga: 64 x 16, a scrollbar's end buttons in four
  looks of 16 x 16 (up, down, over, disabled): a bevelled blue plate in a gold rim with a pale arrow head.
- scroll_limit.tga: 4 x 16, a red mark with a dark edge where a scrollbar's range limit lies.
- cursor.tga: 2 x 16, the white text cursor of edit boxes.
- icon_font_gold.tga: 256 x 16, sixteen gold symbols of 16 x 16 side by side, symbol n a gold plate with a dark bar
  n + 1 texels high, for the numbered symbols texts show inline.
- counter_tax.tga and counter_manpower.tga: 64 x 32, a gold coin and a red soldier's disc on a dark frame, the middle
  of which texts show as counter icons.
- shield_mask.tga: 48 x 52, a white shield on a clear field: where a masked shield shows its flag.
- shield_frame.tga: 56 x 64, a gold shield outline with a dark edge, clear inside and around it: drawn over the
  flag of a masked shield.
- unit_status.tga and unit_status_mask.tga: 32 x 32, a white plate with a dark rim and clear rounded corners, tinted
  by the status colour of unit status billboards, and its mask: opaque over the lower two thirds, fading out towards
  the top.
- portraits/no_leader.tga: 64 x 64, the picture of a command without its leader: crossed sabres under an empty
  bicorne on a dark blue oval.
- interface/*.tga: the order buttons' pictograms, the unit type and ship pictograms (by frame counted from one), the map icons' art, every picture a power of two in size: the plates of unit, fleet and battle
  icons, relation discs (own, ally, other, enemy), a shield, morale bands, the discs of a unit stack, the eight rally
  point pennants, four city plates, flank states and the four looks of a right-click menu entry.
The pictures are drawn from simple shapes so that the files can be rebuilt at any time.
"""
import math
import os
import struct
import sys

DDSD_CAPS = 0x1
DDSD_HEIGHT = 0x2
DDSD_WIDTH = 0x4
DDSD_PITCH = 0x8
DDSD_PIXELFORMAT = 0x1000
DDSD_MIPMAPCOUNT = 0x20000
DDSD_LINEARSIZE = 0x80000
DDSD_DEPTH = 0x800000
DDPF_ALPHAPIXELS = 0x1
DDPF_FOURCC = 0x4
DDPF_RGB = 0x40
DDSCAPS_COMPLEX = 0x8
DDSCAPS_TEXTURE = 0x1000
DDSCAPS_MIPMAP = 0x400000
DDSCAPS2_CUBEMAP = 0x200
DDSCAPS2_ALL_FACES = 0xFC00
DDSCAPS2_VOLUME = 0x200000


def tga(width, height, pixel):
    """An uncompressed 32-bit TGA, rows top first; pixel(x, y) gives (r, g, b, a)."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    body = bytearray()
    for y in range(height):
        for x in range(width):
            r, g, b, a = pixel(x, y)
            body += bytes((b, g, r, a))
    return header + bytes(body)


def dds_header(width, height, depth, levels, flags, pitch, format_flags, fourcc, caps, caps2):
    if fourcc:
        pixel_format = struct.pack("<II4sIIIII", 32, format_flags, fourcc, 0, 0, 0, 0, 0)
    else:
        pixel_format = struct.pack("<II4sIIIII", 32, format_flags, b"\0\0\0\0", 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                   0xFF000000)
    header = struct.pack("<7I", 124, flags, height, width, pitch, depth, levels) + b"\0" * 44 + pixel_format
    header += struct.pack("<5I", caps, caps2, 0, 0, 0)
    assert len(header) == 124
    return b"DDS " + header


def bgra(pixels):
    return b"".join(bytes((b, g, r, a)) for r, g, b, a in pixels)


def rgb565(r, g, b):
    return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3


def lerp(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def in_shield(u, v):
    """Whether the point (0..1 across, 0..1 down) lies on the shield: straight sides, a pointed foot."""
    if abs(u - 0.5) >= 0.4 or v <= 0.1 or v >= 0.95:
        return False
    return v < 0.6 or abs(u - 0.5) < 0.4 * (1.0 - (v - 0.6) / 0.35)


def shield_colour(v):
    """Gold above, red below, each darkening downwards."""
    if v < 0.35:
        return lerp((255, 214, 80), (200, 140, 32), (v - 0.1) / 0.25)
    return lerp((224, 48, 36), (112, 16, 16), (v - 0.35) / 0.6)


def dxt5_block(bx, by, side):
    """The 4 x 4 block at (bx, by) of a level of side x side texels: opaque on the shield, clear around it,
    its colour blended from the block's top to its bottom row."""
    alpha_indices = 0
    for y in range(4):
        for x in range(4):
            u = (bx * 4 + x + 0.5) / side
            v = (by * 4 + y + 0.5) / side
            # Alpha index 0 is the first alpha (255), 1 the second (0).
            alpha_indices |= (0 if in_shield(u, v) else 1) << (3 * (4 * y + x))
    alpha_block = struct.pack("<BB", 255, 0) + alpha_indices.to_bytes(6, "little")
    top = shield_colour((by * 4 + 0.5) / side)
    bottom = shield_colour((by * 4 + 3.5) / side)
    # Colour indices by row: 0 is the first colour, 2 two thirds of it, 3 one third, 1 the second colour.
    colour_indices = 0
    for y, index in enumerate((0, 2, 3, 1)):
        for x in range(4):
            colour_indices |= index << (2 * (4 * y + x))
    return alpha_block + struct.pack("<HHI", rgb565(*top), rgb565(*bottom), colour_indices)


def emblem():
    size = 64
    levels = 7
    body = bytearray()
    for level in range(levels):
        side = max(1, size >> level)
        blocks = max(1, side // 4)
        for by in range(blocks):
            for bx in range(blocks):
                body += dxt5_block(bx, by, max(side, 4))
    flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | DDSD_MIPMAPCOUNT | DDSD_LINEARSIZE
    caps = DDSCAPS_TEXTURE | DDSCAPS_COMPLEX | DDSCAPS_MIPMAP
    return dds_header(size, size, 0, levels, flags, (size // 4) ** 2 * 16, DDPF_FOURCC, b"DXT5", caps, 0) + bytes(body)


def sky_cube():
    side = 16
    faces = [(200, 64, 64), (64, 200, 64), (64, 64, 200), (200, 200, 64), (64, 200, 200), (200, 64, 200)]
    body = bytearray()
    for r, g, b in faces:
        body += bgra([(r, g, b, 255)] * side * side)
    flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | DDSD_PITCH
    return dds_header(side, side, 0, 1, flags, side * 4, DDPF_RGB | DDPF_ALPHAPIXELS, None,
                      DDSCAPS_TEXTURE | DDSCAPS_COMPLEX, DDSCAPS2_CUBEMAP | DDSCAPS2_ALL_FACES) + bytes(body)


def fog_volume():
    side = 8
    depth = 4
    body = bytearray()
    for z in range(depth):
        density = 64 + 60 * z
        body += bgra([(180, 190, 200, density)] * side * side)
    flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | DDSD_PITCH | DDSD_DEPTH
    return dds_header(side, side, depth, 1, flags, side * 4, DDPF_RGB | DDPF_ALPHAPIXELS, None,
                      DDSCAPS_TEXTURE | DDSCAPS_COMPLEX, DDSCAPS2_VOLUME) + bytes(body)


def bevelled_plate(width):
    """A bevelled blue plate of width x 32 texels, lit from the top left, repeated across the picture."""
    def face(x, y):
        x %= width
        if x in (0, width - 1) or y in (0, 31):
            return (16, 24, 48, 255)
        if x == 1 or y == 1:
            return (140, 170, 230, 255)
        if x == width - 2 or y == 30:
            return (30, 48, 96, 255)
        return lerp((70, 100, 170, 255), (40, 64, 130, 255), y / 31.0)
    return face


def parchment(x, y):
    shade = 6 if (x // 4 + y // 4) % 2 else 0
    return (226 - shade, 208 - shade, 160 - shade, 255)


def panel_frame(x, y):
    """An 8-texel border: dark outside, a light rim on its inner edge, parchment within."""
    edge = min(x, y, 63 - x, 63 - y)
    if edge < 6:
        return (58, 40, 24, 255)
    if edge < 8:
        return (196, 164, 96, 255)
    return parchment(x, y)


def rounded(width, height, radius, x, y):
    """Whether the texel lies inside a rectangle of width x height texels whose corners are rounded by the radius."""
    cx = min(max(x + 0.5, radius), width - radius)
    cy = min(max(y + 0.5, radius), height - radius)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius


def button_looks(x, y):
    """Four looks of one button: up blue, down darker and lit from below, over lighter, disabled grey."""
    look, x = divmod(x, 64)
    if not rounded(64, 32, 6, x, y):
        return (0, 0, 0, 0)
    top, bottom = [((90, 130, 210), (40, 64, 130)), ((30, 48, 100), (60, 90, 160)),
                   ((130, 170, 240), (70, 100, 180)), ((150, 150, 150), (110, 110, 110))][look]
    if min(x, y, 63 - x, 31 - y) < 2:
        return (16, 24, 48, 255) if look != 3 else (70, 70, 70, 255)
    return lerp(top + (255,), bottom + (255,), y / 31.0)


def rimmed_frame(radius, dark, border):
    """A 64 x 64 frame: a border of that many texels, dark out to its gold rim, which runs along the inner edge; clear
    outer corners rounded by the radius; the opaque blue field of windows inside."""
    def pixel(x, y):
        if not rounded(64, 64, radius, x, y):
            return (0, 0, 0, 0)
        edge = min(x, y, 63 - x, 63 - y)
        if edge < dark:
            return (40, 30, 24, 255)
        if edge < border:
            return (212, 170, 72, 255)
        return (24, 40, 72, 255)
    return pixel


# A 12-texel border for windows and dialogs; a 4-texel one for the bars along the screen's top and the message log.
window_frame = rimmed_frame(10, 9, 12)
bar_frame = rimmed_frame(3, 2, 4)


def load_corner(x, y):
    """Four 64 x 64 frame corners side by side (upper left, upper right, lower left, lower right): a gold bracket along
    the two outer edges with a dark outline and a gold stud in its bend, clear elsewhere."""
    frame, u = divmod(x, 64)
    if frame in (1, 3):
        u = 63 - u
    v = 63 - y if frame >= 2 else y
    stud = (u - 14) ** 2 + (v - 14) ** 2
    if stud <= 16:
        return (236, 200, 96, 255)
    if stud <= 25:
        return (40, 30, 24, 255)
    along = min(u, v)
    if along < 10 and max(u, v) < 60:
        if along < 2 or along > 7 or max(u, v) > 57:
            return (40, 30, 24, 255)
        return lerp((236, 200, 96, 255), (168, 122, 40, 255), along / 7.0)
    return (0, 0, 0, 0)


# The language flags' colours, in the order of the localisation's columns: bands across, then a charge.
LANGUAGE_FLAGS = [
    ("code", [(90, 90, 90), (160, 160, 160)], None),
    ("english", [(200, 40, 50), (245, 240, 230), (30, 60, 140)], (245, 240, 230)),
    ("french", [(30, 70, 160), (240, 240, 240), (210, 50, 50)], None),
    ("german", [(30, 30, 30), (200, 30, 30), (240, 200, 40)], None),
    ("polish", [(245, 245, 245), (210, 30, 60)], None),
    ("spanish", [(190, 30, 40), (245, 200, 40), (190, 30, 40)], (190, 30, 40)),
    ("italian", [(40, 140, 70), (245, 245, 240), (200, 40, 50)], None),
    ("swedish", [(40, 90, 170)], (245, 200, 40)),
    ("czech", [(245, 245, 245), (210, 40, 50)], (30, 70, 150)),
    ("hungarian", [(200, 50, 50), (245, 245, 240), (60, 130, 70)], None),
    ("dutch", [(180, 40, 50), (245, 245, 245), (40, 70, 140)], None),
    ("portugese", [(40, 120, 60), (200, 40, 40)], (245, 200, 40)),
    ("russian", [(245, 245, 245), (40, 70, 160), (200, 40, 50)], None),
    ("finnish", [(245, 245, 245)], (40, 80, 160)),
]


def language_flag(bands, charge):
    """A 48 x 32 flag: horizontal bands of the colours, a dark edge, and a cross of the charge's colour when given."""
    def pixel(x, y):
        if x == 0 or y == 0 or x == 47 or y == 31:
            return (30, 24, 20, 255)
        if charge is not None and (14 <= x <= 19 or 13 <= y <= 18):
            return charge + (255,)
        return bands[min(y * len(bands) // 32, len(bands) - 1)] + (255,)
    return pixel


def bar(x, y):
    if not rounded(128, 16, 7, x, y):
        return (0, 0, 0, 0)
    return lerp((120, 220, 100, 255), (30, 110, 40, 255), y / 15.0)


def tile(x, y):
    if x == 0 or y == 0:
        return (60, 56, 50, 255)
    stone = ((x // 16) * 3 + (y // 16) * 5) % 4
    shade = 6 if (x + 2 * y) % 7 == 0 else 0
    return (150 - stone * 12 - shade, 140 - stone * 10 - shade, 120 - stone * 8 - shade, 255)


def progress_back(x, y):
    edge = min(x, y, 127 - x, 15 - y)
    if edge < 1:
        return (200, 190, 150, 255)
    return (34, 30, 28, 255)


def progress_fill(x, y):
    edge = min(y, 15 - y)
    shade = 255 - max(0, 4 - edge) * 30
    return (shade, shade, shade, 255)


def scroll(x, y):
    if abs((x % 16) - 11 + abs(y - 7.5)) < 2.5:
        return (240, 200, 80, 255)
    return (30, 40, 90, 255)


def scroll_button(x, y):
    if min(x, y, 15 - x, 15 - y) < 1:
        return (60, 50, 40, 255)
    if (x - 7.5) ** 2 + (y - 7.5) ** 2 < 6:
        return (40, 40, 60, 255)
    return (210, 200, 170, 255)


def covered(inside, x, y, steps=4):
    """The share of the texel (x, y) that inside(u, v) holds, sampled steps x steps times."""
    hits = 0
    for i in range(steps):
        for j in range(steps):
            if inside(x + (i + 0.5) / steps, y + (j + 0.5) / steps):
                hits += 1
    return hits / float(steps * steps)


# The looks of a scroll bar's end buttons: plate top and bottom colours, rim, arrow; up, down, over, disabled.
SCROLL_BUTTON_LOOKS = [((74, 100, 160), (32, 44, 86), (196, 156, 68), (252, 232, 160)),
                       ((30, 42, 82), (56, 78, 134), (150, 112, 44), (236, 206, 120)),
                       ((104, 134, 200), (52, 70, 124), (230, 192, 96), (255, 246, 200)),
                       ((120, 120, 120), (84, 84, 84), (140, 140, 140), (178, 178, 178))]


def scroll_arrow(direction):
    """Four 16 x 16 looks of a scroll bar's end button (up, down, over, disabled): a bevelled blue plate in a gold rim
    with a pale arrow head pointing to the direction ("up", "down", "left" or "right"); pressed, the arrow sits a
    texel lower."""
    def arrow(look):
        drop = 0.8 if look == 1 else 0.0

        def inside(u, v):
            v -= drop
            along, across = {"up": (v, u), "down": (16 - v, u), "left": (u, v), "right": (16 - u, v)}[direction]
            return 4.5 <= along <= 10.5 and abs(across - 8.0) <= (along - 4.5) * 0.7 + 0.3
        return inside
    arrows = [arrow(look) for look in range(4)]

    def pixel(x, y):
        look, u = divmod(x, 16)
        if not rounded(16, 16, 3, u, y):
            return (0, 0, 0, 0)
        top, bottom, rim, ink = SCROLL_BUTTON_LOOKS[look]
        edge = min(u, y, 15 - u, 15 - y)
        if edge < 1:
            return (16, 18, 30, 255)
        if edge < 2:
            return rim + (255,)
        plate = lerp(top + (255,), bottom + (255,), (y - 2) / 11.0)
        if look != 1 and (u == 2 or y == 2):
            plate = lerp(plate, (255, 255, 255, 255), 0.25)
        share = covered(arrows[look], u, y)
        if share == 0.0:
            return plate
        return lerp(plate, ink + (255,), share)
    return pixel


def scroll_slider(x, y):
    """A scroll bar's knob, 16 x 16: a bevelled gold plate with a dark rim and a sunken round stud in the middle, the
    same along a row and a column."""
    if not rounded(16, 16, 3, x, y):
        return (0, 0, 0, 0)
    edge = min(x, y, 15 - x, 15 - y)
    if edge < 1:
        return (40, 26, 8, 255)
    if edge < 2:
        return (255, 236, 160, 255) if x + y < 15 else (150, 100, 30, 255)
    d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
    if d < 2.2:
        return (120, 80, 24, 255)
    if d < 3.4:
        return (255, 230, 150, 255) if x + y > 15 else (110, 72, 20, 255)
    return lerp((246, 206, 96, 255), (196, 142, 44, 255), (x + y - 4) / 22.0)


def scroll_limit(x, y):
    if x in (0, 3):
        return (60, 10, 10, 255)
    return (220, 40, 30, 255)


def scroll_track(x, y):
    """A scroll bar's groove, 16 x 16, drawn through a cornered tile sprite with a 4-texel border so that it stretches
    along a row or a column: a dark sunken field with a thin dark edge, a shadow along its top and left side and a
    light lip along its bottom and right side."""
    edge = min(x, y, 15 - x, 15 - y)
    if edge < 1:
        return (14, 14, 22, 255)
    if x == 15 - 1 or y == 15 - 1:
        return (120, 110, 86, 255)
    if x == 1 or y == 1:
        return (8, 8, 14, 255)
    return (34, 38, 56, 255)


def ripple_slopes(x, y):
    """The slopes of two ripples crossing at an angle, each repeating across the 32 texels."""
    a = 2.0 * math.pi * (x + y) / 16.0
    b = 2.0 * math.pi * (x - 2 * y) / 32.0
    return 0.5 * math.cos(a) + 0.3 * math.cos(b), 0.5 * math.cos(a) - 0.6 * math.cos(b)


def ocean_bump(x, y):
    sx, sy = ripple_slopes(x, y)
    length = math.sqrt(sx * sx + sy * sy + 1.0)
    return tuple(int(round(127.5 + 127.5 * c / length)) for c in (-sx, -sy, 1.0)) + (255,)


def water(x, y):
    swell = 0.5 + 0.5 * math.sin(2.0 * math.pi * (x + y) / 32.0)
    return lerp((20, 60, 120, 255), (50, 110, 170, 255), swell)


def marker_frames(x, y):
    """Four 32 x 32 map markers side by side: a round badge with a dark rim in gold, blue, green and red, clear around it."""
    colours = ((232, 184, 64), (72, 128, 232), (88, 192, 96), (216, 72, 56))
    frame = x // 32
    dx, dy = x % 32 - 15.5, y - 15.5
    distance = math.hypot(dx, dy)
    if distance > 14.0:
        return (0, 0, 0, 0)
    if distance > 11.5:
        return (32, 24, 20, 255)
    shade = 1.0 - 0.35 * (dy + 12.0) / 24.0
    r, g, b = colours[frame]
    return (int(r * shade), int(g * shade), int(b * shade), 255)


def soft_dot(colour):
    """A round glow of 32 x 32 texels fading from the colour at its centre to clear at its rim."""
    def pixel(x, y):
        t = max(0.0, 1.0 - math.hypot(x - 15.5, y - 15.5) / 16.0)
        return colour + (int(255 * t * t),)
    return pixel


def spark(x, y):
    """A 16 x 16 four-pointed spark: white at the heart, yellow along its arms."""
    dx, dy = abs(x - 7.5), abs(y - 7.5)
    t = max(0.0, 1.0 - min(dx, dy) / 2.0) * max(0.0, 1.0 - max(dx, dy) / 8.0)
    heart = max(0.0, 1.0 - math.hypot(dx, dy) / 4.0)
    return (255, 255 - int(64 * (1.0 - heart)), int(255 * heart), int(255 * max(t, heart)))


def smoke_puff(x, y):
    """A 32 x 32 grey puff, thicker at the centre, with a lumpy edge."""
    d = math.hypot(x - 15.5, y - 15.5) / 16.0 + 0.08 * math.sin(x * 0.9) * math.cos(y * 0.7)
    t = max(0.0, 1.0 - d)
    grey = 150 + int(60 * t)
    return (grey, grey, grey, int(200 * t))


def arrow_head(x, y):
    """A 32 x 32 arrow head pointing right (along u), white so that the arrow's colours tint it."""
    half = (31 - x) / 2.0
    return (255, 255, 255, 255 if abs(y - 15.5) <= half else 0)


def arrow_body(x, y):
    """A 32 x 16 band for arrow bodies: white with soft edges across and a faint darker stripe along."""
    edge = min(y, 15 - y)
    a = 255 if edge >= 3 else 80 * edge
    stripe = 200 if 6 <= y <= 9 else 255
    return (stripe, stripe, stripe, a)


def checkbox_looks(x, y):
    """Four looks of a check box: a light field in a dark frame; the second carries a green tick, the third is lit,
    the fourth grey."""
    look, x = divmod(x, 16)
    frame, field = [((40, 30, 24), (235, 225, 200)), ((40, 30, 24), (235, 225, 200)),
                    ((120, 90, 30), (255, 248, 220)), ((90, 90, 90), (170, 170, 170))][look]
    if min(x, y, 15 - x, 15 - y) < 2:
        return frame + (255,)
    tick = (3 <= x <= 6 and y - x == 4) or (6 <= x <= 12 and x + y == 16) or (3 <= x <= 6 and y - x == 5) or (6 <= x <= 12 and x + y == 17)
    if look == 1 and tick:
        return (30, 130, 50, 255)
    return field + (255,)


def pip(x, y):
    if (x - 3.5) ** 2 + (y - 3.5) ** 2 > 12.5:
        return (0, 0, 0, 0)
    return lerp((250, 220, 110, 255), (180, 130, 30, 255), y / 7.0)




def icon_font_gold(x, y):
    frame, u = divmod(x, 16)
    if u in (0, 15) or y in (0, 15):
        return (120, 80, 10, 255)
    if 6 <= u <= 9 and 15 - y <= frame + 1:
        return (60, 30, 10, 255)
    return (240, 190, 50, 255)


def counter(colour):
    def pixel(x, y):
        if (x - 32) ** 2 + (y - 12) ** 2 < 36:
            return colour + (255,)
        return (40, 20, 20, 255)
    return pixel


def shield_mask(x, y):
    return (255, 255, 255, 255) if in_shield((x + 0.5) / 48, (y + 0.5) / 52) else (0, 0, 0, 0)


def shield_frame(x, y):
    """The outline between the mask's shield, centred, and a shield of the whole frame."""
    u, v = (x + 0.5) / 56, (y + 0.5) / 64
    if not in_shield(u, v):
        return (0, 0, 0, 0)
    if in_shield((x - 4 + 0.5) / 48, (y - 6 + 0.5) / 52):
        return (0, 0, 0, 0)
    edge = not all(in_shield((x + dx + 0.5) / 56, (y + dy + 0.5) / 64) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
    return (60, 36, 8, 255) if edge else lerp((255, 220, 96, 255), (176, 120, 24, 255), v)


def unit_status(x, y):
    if not rounded(32, 32, 6, x, y):
        return (0, 0, 0, 0)
    if not rounded(28, 28, 4, x - 2, y - 2):
        return (40, 30, 20, 255)
    return lerp((255, 255, 255, 255), (200, 200, 200, 255), y / 31.0)


def unit_status_mask(x, y):
    return (255, 255, 255, 255 if y >= 11 else 40 + y * 20)


def province_terrain(lower, upper, peaks, snow):
    """A 64 x 32 landscape for the province panel: a sky over the upper ground, the lower ground in front, and
    mountains (capped with snow when asked) where peaks are wanted."""
    def pixel(x, y):
        if min(x, y, 63 - x, 31 - y) < 1:
            return (40, 30, 24, 255)
        ridge = 4 + abs((x % 24) - 12) * 0.9 if peaks else 12
        if y < ridge:
            return lerp((120, 170, 225, 255), (200, 225, 245, 255), y / 16.0)
        if peaks and y < ridge + 10:
            cap = snow and y < ridge + 4
            return (240, 244, 250, 255) if cap else lerp((120, 110, 100, 255), (90, 80, 70, 255), (y - ridge) / 10.0)
        ground = upper if y < 22 else lower
        shade = 8 if (x * 7 + y * 3) % 11 == 0 else 0
        return (ground[0] - shade, ground[1] - shade, ground[2] - shade, 255)
    return pixel


PROVINCE_TERRAINS = [
    ("grass", (110, 160, 70), (90, 145, 60), False, False),
    ("desert", (225, 200, 130), (210, 180, 110), False, False),
    ("marsh", (80, 120, 100), (70, 105, 95), False, False),
    ("grass_mountains", (110, 160, 70), (90, 145, 60), True, False),
    ("mountains", (130, 120, 105), (115, 105, 95), True, False),
    ("sand_grass", (225, 200, 130), (110, 160, 70), False, False),
    ("desert_mountains", (225, 200, 130), (210, 180, 110), True, False),
    ("snow_mountains", (235, 240, 245), (220, 228, 236), True, True),
]


def province_progress(x, y):
    """128 frames of a 32 x 8 progress bar; frame n (from 0) is filled n percent, frames past 100 full."""
    frame, u = divmod(x, 32)
    if min(u, y, 31 - u, 7 - y) < 1:
        return (40, 30, 24, 255)
    if (u - 1) * 100 < min(frame, 100) * 30:
        return lerp((120, 210, 90, 255), (50, 140, 40, 255), y / 7.0)
    return (70, 60, 50, 255)


# The badges' colours, one a frame: a modifier's icon number picks its frame, so there are as many as the
# modifiers' icons run (up to 15).
MODIFIER_BADGE_COLOURS = [(60, 100, 190), (190, 60, 50), (60, 150, 70), (210, 170, 50), (130, 70, 170), (40, 150, 160),
                          (200, 110, 40), (120, 120, 130), (170, 60, 120), (90, 130, 40), (30, 70, 120), (150, 40, 40),
                          (40, 110, 80), (180, 150, 100), (80, 60, 150), (100, 160, 210)]


def province_modifier(x, y):
    """Sixteen 32 x 32 round modifier badges, each of its own colour."""
    frame, u = divmod(x, 32)
    colour = MODIFIER_BADGE_COLOURS[frame]
    d = (u - 15.5) ** 2 + (y - 15.5) ** 2
    if d > 14.5 ** 2:
        return (0, 0, 0, 0)
    if d > 12.5 ** 2:
        return (40, 30, 24, 255)
    return lerp(colour + (255,), (255, 255, 255, 255), max(0.0, 0.35 - y / 60.0))


def province_level_icons(x, y):
    """Four 16 x 16 level icons: a fort tower, a depot crate, a port anchor and an empty frame."""
    frame, u = divmod(x, 16)
    if min(u, y, 15 - u, 15 - y) < 1:
        return (40, 30, 24, 255)
    field = (226, 208, 160, 255)
    mark = (70, 50, 30, 255)
    if frame == 0 and 4 <= u <= 11 and 4 <= y <= 13 and not (y == 4 and u % 2):
        return mark
    if frame == 1 and 3 <= u <= 12 and 5 <= y <= 12 and (u in (3, 12) or y in (5, 12) or u == y + 2):
        return mark
    if frame == 2 and ((u in (7, 8) and 3 <= y <= 12) or (y == 5 and 5 <= u <= 10) or (y == 12 and 4 <= u <= 11)
                       or (y == 11 and u in (4, 11))):
        return mark
    return field


def star(x, y):
    """A 16 x 16 gold star."""
    dx, dy = x - 7.5, y - 7.5
    angle = math.atan2(dy, dx)
    radius = 7.5 * (0.55 + 0.45 * abs(math.cos(2.5 * (angle + math.pi / 2))))
    if dx * dx + dy * dy > radius * radius:
        return (0, 0, 0, 0)
    return lerp((255, 235, 120, 255), (200, 140, 20, 255), y / 15.0)


def close_button(x, y):
    """Four 16 x 16 looks of a close button (up, down, over, disabled): a cross on a red plate."""
    look, u = divmod(x, 16)
    plate = [(170, 50, 40), (120, 30, 25), (210, 80, 60), (120, 120, 120)][look]
    if not rounded(16, 16, 3, u, y):
        return (0, 0, 0, 0)
    if min(u, y, 15 - u, 15 - y) < 1:
        return (40, 20, 16, 255)
    if 4 <= u <= 11 and 4 <= y <= 11 and (u == y or u + y == 15):
        return (250, 240, 230, 255)
    return plate + (255,)


def province_shield_mask(x, y):
    """The 32 x 32 mask of a small shield: the shield inset by three texels."""
    return (255, 255, 255, 255) if in_shield((x - 5 + 0.5) / 22, (y - 3 + 0.5) / 26) else (0, 0, 0, 0)


def province_shield_frame(x, y):
    """The 32 x 32 frame of a small shield: a gold rim with a dark outline around the mask's shield."""
    u, v = (x - 2 + 0.5) / 28, (y + 0.5) / 32
    if not in_shield(u, v) or province_shield_mask(x, y)[3]:
        return (0, 0, 0, 0)
    edge = not all(in_shield((x - 2 + dx + 0.5) / 28, (y + dy + 0.5) / 32) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
    return (60, 36, 8, 255) if edge else lerp((255, 220, 96, 255), (176, 120, 24, 255), v)


def dialog_frame(x, y):
    """The frame of a dialog: the window frame's border around its opaque field."""
    return window_frame(x, y)


def mapicon_plate(colour):
    """A dark plate with a light rim and the colour along its left end, for unit and battle icons."""
    def plate(x, y):
        w, h = 64, 32
        if x in (0, w - 1) or y in (0, h - 1):
            return (230, 220, 190, 255)
        if x < 18:
            return colour + (255,)
        return (30, 34, 40, 220)
    return plate


def mapicon_frames(colours, size):
    """Square frames side by side, one a colour, each a disc with a dark rim on a clear field."""
    def frame(x, y):
        colour = colours[(x // size) % len(colours)]
        cx = x % size - (size - 1) / 2.0
        cy = y - (size - 1) / 2.0
        distance = math.hypot(cx, cy)
        if distance > size / 2.0:
            return (0, 0, 0, 0)
        if distance > size / 2.0 - 1.5:
            return (20, 20, 20, 255)
        return colour + (255,)
    return frame


RELATION_COLOURS = [(60, 170, 60), (70, 120, 220), (200, 200, 200), (210, 50, 40)]


def rally_flag(x, y):
    """Eight rally point frames of 16 x 16: a pennant, green for land, blue for sea, split for both, with a gold
    ring for merging."""
    frame = x // 16
    lx, ly = x % 16, y
    if lx in (3, 4) and 2 <= ly <= 14:
        return (60, 40, 20, 255)
    if 5 <= lx <= 13 and 2 <= ly <= 8 and (lx - 5) <= (8 - ly) * 1.5 + 2:
        land = (60, 170, 60)
        sea = (70, 120, 220)
        both = frame in (2, 5, 6, 7)
        colour = (land if ly < 5 else sea) if both else (sea if frame in (1, 4) else land)
        return colour + (255,)
    if frame >= 3 and (lx, ly) in ((2, 15), (3, 15), (4, 15), (5, 15), (6, 15), (1, 14), (7, 14)):
        return (240, 200, 60, 255)
    return (0, 0, 0, 0)


def city_plate(x, y):
    """Four city looks of 128 x 16, wide enough for the longest city name: plain, objective (red rim), town (grey
    rim), capital (gold rim)."""
    rims = [(120, 120, 120), (200, 50, 40), (150, 150, 150), (240, 200, 60)]
    rim = rims[x // 128]
    lx = x % 128
    if lx in (0, 127) or y in (0, 15):
        return rim + (255,)
    return (24, 28, 36, 200)


def mapicon_shield_mask(x, y):
    """The 16 x 16 mask of a map icon's shield: the shield inset by one texel."""
    return (255, 255, 255, 255) if in_shield((x - 1 + 0.5) / 14, (y - 1 + 0.5) / 15) else (0, 0, 0, 0)


def mapicon_shield_frame(x, y):
    """The 16 x 16 frame of a map icon's shield: a gold rim hugging the mask's shield with a dark outline around it."""
    def in_mask(u, v):
        return 0 <= u < 16 and 0 <= v < 16 and mapicon_shield_mask(u, v)[3] > 0

    def near(test, u, v):
        return any(test(u + du, v + dv) for du in (-1, 0, 1) for dv in (-1, 0, 1))
    if in_mask(x, y):
        return (0, 0, 0, 0)
    if near(in_mask, x, y):
        return lerp((250, 214, 100, 255), (170, 116, 30, 255), y / 15.0)
    if near(lambda u, v: near(in_mask, u, v), x, y):
        return (30, 20, 10, 255)
    return (0, 0, 0, 0)


def read_country_colours():
    """The first two flag colours of every tag in data/common/country_colors.txt."""
    path = os.path.join(os.path.dirname(__file__), "..", "data", "common", "country_colors.txt")
    colours, tag, found = {}, None, []
    with open(path, encoding="cp1252") as source:
        for line in source:
            words = line.split()
            if len(words) >= 2 and words[1] == "=" and words[0].isupper():
                tag, found = words[0], []
            elif words[:1] in (["color1"], ["color2"]) and tag:
                found.append(tuple(int(v) for v in words[3:6]))
                if len(found) == 2:
                    colours[tag] = found
    return colours


def king_portrait(first, second, seed):
    """A 64 x 64 ruler's bust: a coat of the first colour with a sash of the second, a face, hair of a shade the
    seed picks, and a crown, over a dark backdrop in a gold frame."""
    hair = [(60, 40, 25), (120, 90, 50), (200, 190, 170), (30, 25, 20)][seed % 4]
    def pixel(x, y):
        if min(x, y, 63 - x, 63 - y) < 2:
            return (176, 130, 40, 255)
        head = (x - 31.5) ** 2 / 110.0 + (y - 27.5) ** 2 / 150.0
        shoulders = y > 44 and abs(x - 31.5) < 12 + (y - 44) * 1.2
        if shoulders:
            if abs((x - 31.5) - (y - 54) * 0.8) < 3:
                return second + (255,)
            return lerp(first + (255,), (20, 20, 30, 255), (y - 44) / 40.0)
        if y > 37 and y <= 44 and abs(x - 31.5) < 4:
            return (225, 190, 160, 255)
        if head < 1.0:
            if y < 20 or head > 0.75:
                return hair + (255,)
            if y in (25, 26) and abs(abs(x - 31.5) - 4) < 1.5:
                return (40, 30, 30, 255)
            return (230, 195, 165, 255)
        if 9 <= y <= 15 and abs(x - 31.5) < 11 and (y > 12 or (x + 1) % 5 < 2):
            return (240, 200, 60, 255)
        return lerp((50, 55, 70, 255), (25, 28, 36, 255), y / 63.0)
    return pixel


def skill_icons(x, y):
    """Eight 16 x 16 skill badges: a gold medal with one more pip each, the first one plain."""
    frame, u = divmod(x, 16)
    d = (u - 7.5) ** 2 + (y - 7.5) ** 2
    if d > 7.5 ** 2:
        return (0, 0, 0, 0)
    if d > 6.2 ** 2:
        return (90, 60, 10, 255)
    pips = [(4, 4), (11, 11), (11, 4), (4, 11), (7, 7), (7, 3), (7, 12)]
    for px, py in pips[:frame]:
        if abs(u - px) + abs(y - py) < 2:
            return (120, 30, 20, 255)
    return lerp((255, 225, 110, 255), (200, 150, 40, 255), y / 15.0)


def rating_coins(x, y):
    """Eight 64 x 12 rating strips of six coin places, left first: picture n holds n coins (the last six too). A
    sprite's frames count from 1, so frame n + 1 shows n coins and frames 0 and 1 none."""
    frame, u = divmod(x, 64)
    place, v = divmod(u - 2, 10)
    if u < 2 or place > 5:
        return (0, 0, 0, 0)
    d = (v - 4.5) ** 2 + (y - 5.5) ** 2
    if d > 4.8 ** 2:
        return (0, 0, 0, 0)
    if place >= frame:
        return (90, 80, 60, 255) if d > 3.6 ** 2 else (40, 36, 30, 160)
    if d > 3.8 ** 2:
        return (110, 70, 10, 255)
    return lerp((255, 230, 120, 255), (205, 150, 35, 255), y / 11.0)


IDEA_GROUPS = [
    ("land_ideas", (150, 50, 40)),
    ("naval_ideas", (40, 80, 150)),
    ("administrative_ideas", (70, 120, 60)),
    ("diplomatic_ideas", (140, 100, 160)),
]


def idea_glyph(group, u, v):
    """Whether the point (0 to 1 across) is on the group's mark: crossed swords, an anchor, a column or a dove."""
    if group == "land_ideas":
        return abs(u - v) < 0.07 or abs(u + v - 1.0) < 0.07
    if group == "naval_ideas":
        ring = abs(math.hypot(u - 0.5, v - 0.22) - 0.09) < 0.04
        return ring or (abs(u - 0.5) < 0.05 and 0.3 < v < 0.85) or (abs(math.hypot(u - 0.5, v - 0.55) - 0.3) < 0.05 and v > 0.6)
    if group == "administrative_ideas":
        return (0.3 < u < 0.7 and (v < 0.25 and v > 0.15 or v > 0.78 and v < 0.88)) or (0.38 < u < 0.62 and 0.25 <= v <= 0.78 and int(u * 40) % 3)
    return (u - 0.45) ** 2 / 0.06 + (v - 0.55) ** 2 / 0.02 < 1.0 or (u - 0.7) ** 2 + (v - 0.38) ** 2 < 0.01 or (0.1 < u < 0.4 and abs(v - 0.5 + (u - 0.1)) < 0.06)


def idea_icon(group, colour, size):
    """The picture of an idea group: its mark in cream on a plate of its colour with a gold rim."""
    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        r = math.hypot(u - 0.5, v - 0.5)
        if r > 0.5:
            return (0, 0, 0, 0)
        if r > 0.43:
            return (200, 150, 40, 255)
        if 0.15 < u < 0.85 and 0.15 < v < 0.85 and idea_glyph(group, (u - 0.15) / 0.7, (v - 0.15) / 0.7):
            return (245, 235, 205, 255)
        return lerp(colour + (255,), (20, 20, 30, 255), v * 0.5)
    return pixel


def idea_strip(x, y):
    """Eight 64 x 8 frames of an idea group's progress: frame n (from 0) fills n of six pips."""
    frame, u = divmod(x, 64)
    if min(u, y, 63 - u, 7 - y) < 1:
        return (40, 30, 24, 255)
    slot, w = divmod(u - 2, 10)
    if 0 <= slot < 6 and 1 <= w <= 8 and 2 <= y <= 5:
        return (240, 200, 60, 255) if slot < frame else (90, 80, 70, 255)
    return (60, 50, 40, 255)


def idea_slot(x, y):
    """Four 32 x 32 looks of an idea not yet adopted (up, down, over, disabled): an empty socket in a plate."""
    look, u = divmod(x, 32)
    plate = [(70, 80, 110), (50, 58, 80), (95, 110, 150), (80, 80, 80)][look]
    r = math.hypot(u - 15.5, y - 15.5)
    if r > 15.5:
        return (0, 0, 0, 0)
    if r > 13.5:
        return (200, 150, 40, 255) if look != 3 else (130, 120, 100, 255)
    if abs(r - 8) < 1.2:
        return (180, 190, 210, 255) if look != 3 else (120, 120, 120, 255)
    return plate + (255,)


def write_country_art(files):
    """The rulers' portraits of every tag and the idea groups' pictures, large and small."""
    for index, (tag, (first, second)) in enumerate(sorted(read_country_colours().items())):
        if tag != "REB":
            files["portraits/" + tag + "_King.tga"] = tga(64, 64, king_portrait(first, second, index))
    for group, colour in IDEA_GROUPS:
        files["ideas/" + group + ".tga"] = tga(32, 32, idea_icon(group, colour, 32))
        files["ideas/" + group + "_small.tga"] = tga(16, 16, idea_icon(group, colour, 16))
    files["skill_icons.tga"] = tga(128, 16, skill_icons)
    files["idea_strip.tga"] = tga(512, 8, idea_strip)
    files["idea_slot.tga"] = tga(128, 32, idea_slot)


# The unit panels: leader portraits, type icons, order buttons.
def portrait(coat, face):
    """A head and shoulders on a dark oval: the coat's colour below, the face above."""
    def pixel(x, y):
        u, v = (x - 31.5) / 30.0, (y - 31.5) / 30.0
        if u * u + v * v > 1.0:
            return (30, 26, 22, 255)
        if (x - 31.5) ** 2 + (y - 24) ** 2 < 110:
            return face + (255,)
        if y > 38 and abs(x - 31.5) < 10 + (y - 38) * 0.9:
            return coat + (255,)
        return lerp((90, 80, 66, 255), (50, 44, 36, 255), y / 63.0)
    return pixel


def vacant_portrait():
    """The picture of a command without its leader: crossed sabres under an empty bicorne on a dark blue oval with a
    gold rim, where a leader's portrait would stand."""
    sabres = pictogram_cover([("line", 7, 26, 24, 9, 2.2), ("line", 25, 26, 8, 9, 2.2), ("line", 5, 24, 10, 29, 2.0),
                              ("line", 27, 24, 22, 29, 2.0)], 64)
    hat = pictogram_cover([("poly", (6, 12), (10, 8), (16, 5), (22, 8), (26, 12), (16, 10.5))], 64)
    cockade = pictogram_cover([("disc", 16, 8.2, 1.6)], 64)

    def pixel(x, y):
        u, v = (x - 31.5) / 30.0, (y - 31.5) / 30.0
        d = u * u + v * v
        if d > 1.0:
            return (30, 26, 22, 255)
        if d > 0.86:
            return (200, 160, 70, 255)
        colour = lerp((56, 72, 116, 255), (26, 32, 58, 255), y / 63.0)
        colour = lerp(colour, (222, 226, 232, 255), sabres[y][x])
        colour = lerp(colour, (24, 20, 18, 255), hat[y][x])
        return lerp(colour, (200, 40, 40, 255), cockade[y][x])
    return pixel


# Icons take their frame counted from one (frames 0 and 1 both show the first picture), so the first picture is frame 1:
# guard, infantry, cavalry, artillery, militia, light infantry, service, and an anchor.
UNIT_TYPE_COLOURS = [(30, 40, 100), (40, 70, 150), (150, 40, 40), (60, 60, 60), (120, 110, 90), (40, 100, 60),
                     (200, 170, 60), (30, 70, 110)]


def type_icons(colours, side, pictograms):
    """One square frame a colour, with a light rim and its pictogram (drawn on a 32-texel grid) in light ink."""
    covers = [pictogram_cover(shapes, side) for shapes in pictograms]

    def pixel(x, y):
        frame, u = divmod(x, side)
        if min(u, y, side - 1 - u, side - 1 - y) < 1:
            return (230, 220, 190, 255)
        colour = colours[frame % len(colours)] + (255,)
        cover = covers[frame % len(covers)]
        return lerp(colour, (245, 238, 215, 255), cover[y][u])
    return pixel


def star_shape(cx, cy, outer, inner):
    return ("poly",) + tuple((cx + (outer if k % 2 == 0 else inner) * math.sin(k * math.pi / 5),
                               cy - (outer if k % 2 == 0 else inner) * math.cos(k * math.pi / 5)) for k in range(10))


# Guard, infantry, cavalry, artillery, militia, light infantry, service, and an anchor for the sea (frames 1 to 8).
UNIT_TYPE_PICTOGRAMS = [
    [star_shape(16, 17, 12, 5)],
    [("line", 6, 26, 22, 10, 4), ("line", 22, 10, 27, 5, 2), ("poly", (4, 24), (9, 29), (12, 24.5), (8.5, 21))],
    [("poly", (7, 27), (12, 15), (11, 8), (15, 4), (19, 7), (27, 13), (25, 17), (19, 15), (17, 20), (19, 27))],
    [("line", 5, 18, 25, 9, 6), ("ring", 12, 21, 5, 3, 0, 32), ("line", 4, 27, 28, 27, 2.5)],
    [("line", 16, 29, 16, 12, 3), ("line", 9, 12, 23, 12, 3), ("line", 9.5, 12, 9.5, 4, 2.5), ("line", 16, 12, 16, 3, 2.5),
     ("line", 22.5, 12, 22.5, 4, 2.5)],
    [("ring", 13, 15, 7, 3, 0, 32), ("poly", (18, 13), (28, 6), (28, 24), (18, 17)), ("line", 13, 22, 13, 28, 2.5)],
    [("ring", 16, 16, 10, 3.5, 0, 32), ("disc", 16, 16, 3), ("line", 16, 6, 16, 26, 2.2), ("line", 6, 16, 26, 16, 2.2),
     ("line", 9, 9, 23, 23, 2.2), ("line", 23, 9, 9, 23, 2.2)],
    [("ring", 16, 6.5, 3, 2.4, 0, 32), ("line", 16, 9.5, 16, 27, 3), ("line", 10, 13.5, 22, 13.5, 2.5),
     ("ring", 16, 16, 11, 3, 21, 32), ("poly", (3, 19), (8.5, 17.5), (7, 23)), ("poly", (29, 19), (23.5, 17.5), (25, 23))],
]


def ship_pictogram(masts, cargo=False, oars=False):
    """A hull with its masts and sails, a galley's low hull with its oars, or a transport's hull with a hold."""
    if oars:
        shapes = [("poly", (3, 18), (29, 18), (26, 23), (6, 23))]
        shapes += [("line", 7 + 4 * k, 21, 4 + 4 * k, 29, 1.5) for k in range(6)]
        return shapes + [("line", 16, 4, 16, 18, 1.6), ("poly", (10, 6), (22, 8), (16, 16))]
    shapes = [("poly", (3, 20), (29, 20), (25, 27), (7, 27))]
    if cargo:
        return shapes + [("box", 9, 12, 23, 19.5), ("line", 16, 5, 16, 12, 2)]
    spots = {1: [16], 2: [11, 21], 3: [8, 16, 24]}[masts]
    half = {1: 5.5, 2: 4, 3: 2.8}[masts]
    for x in spots:
        shapes += [("line", x, 4, x, 20, 1.6), ("poly", (x - half, 7), (x + half, 7), (x + half - 1, 17), (x - half + 1, 17))]
    return shapes


# By frame from one: a ship of the line (frame 1), a light ship (3), a galley (6), a transport (9), and the frames
# between them repeating the kind before; then the same again.
SHIP_KINDS = [(3, False, False), (3, False, False), (2, False, False), (2, False, False), (2, False, False),
              (1, False, True), (1, False, True), (1, False, True), (1, True, False)]
SHIP_KIND_COLOURS = {3: (150, 120, 70), 2: (130, 100, 60), 1: (110, 80, 50)}
SHIP_PICTOGRAMS = [ship_pictogram(*SHIP_KINDS[k % len(SHIP_KINDS)]) for k in range(16)]
SHIP_ICON_COLOURS = [(100, 90, 80) if cargo else SHIP_KIND_COLOURS[masts]
                     for masts, cargo, oars in (SHIP_KINDS[k % len(SHIP_KINDS)] for k in range(16))]


# Three by five pixel letters for the marks of the leader list's sort buttons.
ORDER_LETTERS = {
    "D": "110101101101110", "M": "101111111101101", "O": "010101101101010", "S": "011100010001110",
    "T": "111010010010010",
}

ORDER_BUTTONS = ["new", "load", "unload", "split", "disband", "remove", "select", "guard", "hide", "evade", "guns",
                 "march", "scorch", "replace", "intercept", "aboard", "prev", "next", "slowest", "back", "none", "choose",
                 "sort1", "sort2", "sort3", "sort4", "sort5", "transfer", "transfer2", "merge",
                 "reorganize"]
SORT_MARKS = {"sort1": "M", "sort2": "O", "sort3": "D", "sort4": "T", "sort5": "S"}


# The pictograms of the order buttons, in the 32 x 32 texels of one look. Each is a list of shapes whose union is drawn:
# ("line", x0, y0, x1, y1, width), ("disc", x, y, radius), ("ring", x, y, radius, width, y_from, y_to) (the ring only
# between the two heights), ("poly", (x, y), ...) and ("box", x0, y0, x1, y1); a shape whose kind starts with "-" is cut
# out of what stands before it.
def arrow_right(x0, x1, y, shaft=3.5, head=7):
    return [("line", x0, y, x1 - head + 1, y, shaft), ("poly", (x1 - head, y - head), (x1 - head, y + head), (x1, y))]


def arrow_left(x0, x1, y, shaft=3.5, head=7):
    return [("line", x0 + head - 1, y, x1, y, shaft), ("poly", (x0 + head, y - head), (x0 + head, y + head), (x0, y))]


HULL = [("poly", (6, 20), (26, 20), (22, 26), (10, 26))]
PICTOGRAMS = {
    "new": [("line", 16, 8, 16, 24, 4.5), ("line", 8, 16, 24, 16, 4.5)],
    "remove": [("line", 8, 16, 24, 16, 4.5)],
    "none": [("ring", 16, 16, 8, 3, 0, 32), ("line", 10.5, 21.5, 21.5, 10.5, 3)],
    "load": HULL + [("line", 16, 5, 16, 12, 3.5), ("poly", (10.5, 11), (21.5, 11), (16, 17.5))],
    "unload": HULL + [("line", 16, 11, 16, 17, 3.5), ("poly", (10.5, 11), (21.5, 11), (16, 4.5))],
    "split": [("line", 16, 26, 16, 17, 3.5), ("line", 16, 17.5, 10, 11.5, 3.5), ("line", 16, 17.5, 22, 11.5, 3.5),
              ("poly", (6, 6), (13.5, 7.5), (7.5, 13.5)), ("poly", (26, 6), (18.5, 7.5), (24.5, 13.5))],
    "disband": [("line", 9, 9, 23, 23, 4), ("line", 23, 9, 9, 23, 4)],
    "select": [("poly", (10, 5), (10, 24), (14.5, 19.5), (18, 26.5), (21.5, 25), (18, 18.5), (24, 18.5))],
    "guard": [("poly", (8.5, 6.5), (23.5, 6.5), (23.5, 15), (21, 21), (16, 26), (11, 21), (8.5, 15)),
              ("-poly", (11.5, 9.5), (15, 9.5), (15, 21.5), (13, 19.5), (11.5, 15))],
    "hide": [("box", 10, 12, 22, 26), ("box", 9, 7, 13, 12), ("box", 14, 7, 18, 12), ("box", 19, 7, 23, 12),
             ("-disc", 16, 21, 2.5), ("-box", 13.5, 21, 18.5, 26)],
    "evade": [("line", 6, 24, 12, 15, 3.5), ("line", 12, 15, 17, 20, 3.5), ("line", 17, 20, 21.5, 13.5, 3.5),
              ("poly", (17, 10.5), (26.5, 6), (25, 16))],
    "guns": [("line", 8, 19, 24, 10, 5), ("disc", 24, 10, 3), ("ring", 12, 21, 4.5, 2.5, 0, 32), ("disc", 12, 21, 1.2),
             ("line", 5, 26, 27, 26, 2)],
    "march": [("line", 7, 8, 14, 16, 3.5), ("line", 14, 16, 7, 24, 3.5), ("line", 16, 8, 23, 16, 3.5),
              ("line", 23, 16, 16, 24, 3.5)],
    "scorch": [("disc", 16, 20, 6.5), ("poly", (9.6, 18.5), (22.4, 18.5), (18, 4), (16.5, 10), (13, 6)),
               ("-disc", 16, 21.5, 2.5), ("-poly", (13.8, 20.5), (18.2, 20.5), (16, 14))],
    "replace": [("ring", 16, 16, 8, 3.5, 11, 32), ("ring", 16, 16, 8, 3.5, 0, 12.5),
                ("-poly", (16, 16), (27, 6), (27, 16)), ("poly", (19, 3.5), (27, 9), (19, 14))],
    "intercept": [("ring", 16, 16, 7, 2.5, 0, 32), ("line", 16, 4, 16, 11, 2.5), ("line", 16, 21, 16, 28, 2.5),
                  ("line", 4, 16, 11, 16, 2.5), ("line", 21, 16, 28, 16, 2.5), ("disc", 16, 16, 1.8)],
    "aboard": [("ring", 16, 8.5, 3, 2.2, 0, 32), ("line", 16, 11.5, 16, 25, 2.8), ("line", 10.5, 14.5, 21.5, 14.5, 2.5),
               ("ring", 16, 17, 9, 2.8, 19, 32), ("poly", (5, 21), (10, 17), (9.5, 23.5)),
               ("poly", (27, 21), (22, 17), (22.5, 23.5))],
    "prev": [("poly", (21.5, 7), (21.5, 25), (9, 16))],
    "next": [("poly", (10.5, 7), (10.5, 25), (23, 16))],
    "slowest": [("line", 9, 6.5, 23, 6.5, 2.5), ("line", 9, 25.5, 23, 25.5, 2.5), ("poly", (10.5, 7), (21.5, 7), (16, 16)),
                ("poly", (16, 16), (21.5, 25), (10.5, 25))],
    "back": [("ring", 16, 14, 7.5, 3.5, 0, 14.5), ("line", 23.5, 14, 23.5, 25, 3.5),
             ("poly", (2.5, 14), (14.5, 14), (8.5, 22))],
    "choose": [("line", 7.5, 16.5, 13.5, 23, 4), ("line", 13.5, 23, 25, 9, 4)],
    "transfer": arrow_right(5, 27, 16),
    "transfer2": arrow_left(5, 27, 16),
    "merge": [("line", 8, 6, 16, 15, 3.5), ("line", 24, 6, 16, 15, 3.5), ("line", 16, 14, 16, 20, 3.5),
              ("poly", (10, 19), (22, 19), (16, 27))],
    "reorganize": [("line", 10, 16, 22, 16, 3.5), ("poly", (11, 9), (11, 23), (4, 16)), ("poly", (21, 9), (21, 23), (28, 16))],
    "flanks": [("box", 5, 13, 11, 20), ("box", 13, 13, 19, 20), ("box", 21, 13, 27, 20), ("line", 5, 24, 27, 24, 2),
               ("poly", (13, 6), (19, 6), (16, 10.5))],
}


def inside_polygon(points, x, y):
    inside = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def inside_shape(shape, x, y):
    kind = shape[0].lstrip("-")
    if kind == "line":
        x0, y0, x1, y1, width = shape[1:]
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (width / 2.0) ** 2
    if kind == "disc":
        return (x - shape[1]) ** 2 + (y - shape[2]) ** 2 <= shape[3] ** 2
    if kind == "ring":
        cx, cy, radius, width, y_from, y_to = shape[1:]
        return y_from <= y <= y_to and abs(math.hypot(x - cx, y - cy) - radius) <= width / 2.0
    if kind == "box":
        return shape[1] <= x <= shape[3] and shape[2] <= y <= shape[4]
    return inside_polygon(list(shape[1:]), x, y)


def pictogram_cover(shapes, side=32):
    """The share of each texel of a side x side square that the shapes (drawn on a 32-texel grid) cover, from four by
    four samples a texel."""
    cover = [[0.0] * side for _ in range(side)]
    scale = 32.0 / side
    for y in range(side):
        for x in range(side):
            hits = 0
            for sy in range(4):
                for sx in range(4):
                    px, py = (x + (sx + 0.5) / 4) * scale, (y + (sy + 0.5) / 4) * scale
                    hit = False
                    for shape in shapes:
                        if shape[0].startswith("-"):
                            hit = hit and not inside_shape(shape, px, py)
                        elif not hit:
                            hit = inside_shape(shape, px, py)
                    hits += hit
            cover[y][x] = hits / 16.0
    return cover


def letters_cover(mark):
    """The cover of a mark in two-texel letters, centred."""
    cover = [[0.0] * 32 for _ in range(32)]
    left = 16 - len(mark) * 4 + 1
    for y in range(32):
        for x in range(32):
            column, row = (x - left) // 2, (y - 11) // 2
            letter, lx = divmod(column, 4)
            if 0 <= row < 5 and 0 <= letter < len(mark) and lx < 3 and ORDER_LETTERS[mark[letter]][row * 3 + lx] == "1":
                cover[y][x] = 1.0
    return cover


def order_button(name):
    """Four 32 x 32 looks of a small order button (up, down, over, disabled) with its pictogram, light with a dark
    shadow one texel down and right, drawn smooth from four by four samples a texel."""
    cover = letters_cover(SORT_MARKS[name]) if name in SORT_MARKS else pictogram_cover(PICTOGRAMS[name])

    def pixel(x, y):
        frame, u = divmod(x, 32)
        base = [(120, 100, 70), (80, 66, 46), (150, 128, 90), (90, 90, 90)][frame]
        if min(u, y, 31 - u, 31 - y) < 2:
            return (40, 30, 24, 255)
        colour = lerp(base + (255,), tuple(c // 2 for c in base) + (255,), y / 31.0)
        shadow = cover[y - 1][u - 1]
        colour = lerp(colour, (30, 22, 16, 255), shadow * 0.8)
        ink = (240, 230, 200, 255) if frame != 3 else (150, 150, 150, 255)
        return lerp(colour, ink, cover[y][u])
    return pixel


def order_active(x, y):
    """A green light."""
    d = (x - 3.5) ** 2 + (y - 3.5) ** 2
    return (60, 220, 60, 255) if d < 12 else (0, 0, 0, 0)


def unit_view_files():
    files = {
        "portraits/no_leader.tga": tga(64, 64, vacant_portrait()),
        "portraits/general.tga": tga(64, 64, portrait((40, 60, 140), (210, 175, 140))),
        "portraits/admiral.tga": tga(64, 64, portrait((20, 30, 70), (205, 170, 135))),
        "interface/unit_type_icons.tga": tga(128, 16, type_icons(UNIT_TYPE_COLOURS, 16, UNIT_TYPE_PICTOGRAMS)),
        "interface/ship_icons.tga": tga(256, 16, type_icons(SHIP_ICON_COLOURS, 16, SHIP_PICTOGRAMS)),
        "interface/unit_order_active.tga": tga(8, 8, order_active),
    }
    for name in ORDER_BUTTONS:
        files["interface/order_" + name + ".tga"] = tga(128, 32, order_button(name))
    return files


def war_view_disc(colour, size, u, v):
    """A disc of the colour with a dark rim, clear outside; None inside for the caller's glyph."""
    distance = math.hypot(u - (size - 1) / 2.0, v - (size - 1) / 2.0)
    if distance > size / 2.0:
        return (0, 0, 0, 0)
    if distance > size / 2.0 - 1.5:
        return (20, 20, 20, 255)
    return colour + (255,)


def war_view_modifiers(x, y):
    """Sixteen 16 x 16 combat modifier badges for the sprite's frames 1 to 16: 1 support, 2 supply, 3 frontage,
    4 crossing, 5 and 6 the leader ahead or behind, 7 to 12 the die from one to six pips."""
    frame, u = divmod(x, 16)
    frame += 1
    colours = [(90, 90, 90), (60, 100, 190), (60, 150, 70), (210, 140, 40), (60, 170, 190), (220, 190, 60),
               (150, 60, 60)] + [(235, 230, 215)] * 10
    pixel = war_view_disc(colours[frame], 16, u, y)
    if frame < 7 or frame > 12 or pixel[3] == 0 or pixel[:3] == (20, 20, 20):
        return pixel
    pips = {1: [(8, 8)], 2: [(5, 5), (11, 11)], 3: [(4, 4), (8, 8), (12, 12)], 4: [(5, 5), (11, 5), (5, 11), (11, 11)],
            5: [(4, 4), (12, 4), (8, 8), (4, 12), (12, 12)], 6: [(5, 4), (11, 4), (5, 8), (11, 8), (5, 12), (11, 12)]}
    for px, py in pips[frame - 6]:
        if (u - px + 0.5) ** 2 + (y - py + 0.5) ** 2 <= 2.5:
            return (30, 20, 20, 255)
    return pixel


def war_view_arrows(colour):
    """Four 16 x 16 frames: an arrow up to the left, straight up and up to the right, then none."""
    def arrow(x, y):
        frame, u = divmod(x, 16)
        if frame == 3:
            return (0, 0, 0, 0)
        slant = (frame - 1) * 0.5
        centre = 7.5 + slant * (7.5 - y)
        width = 1.5 if y > 6 else (7 - y) * 0.9 + 1.5
        if abs(u - centre) > width or y < 1 or y > 14:
            return (0, 0, 0, 0)
        return colour + (255,)
    return arrow


def war_view_glyph_strip(colours, size):
    """Square badges side by side, a colour each, with a lighter band across: tactics, events, unit kinds."""
    def badge(x, y):
        frame, u = divmod(x, size)
        colour = colours[frame % len(colours)]
        pixel = war_view_disc(colour, size, u, y)
        if pixel[3] and pixel[:3] != (20, 20, 20) and abs(y - size / 2.0) < size / 8.0:
            return lerp(pixel, (255, 255, 255, 255), 0.45)
        return pixel
    return badge


# The battle views' unit kinds by frame from one: guard, infantry, militia, light infantry, cavalry, artillery, service,
# and an anchor for a naval battle; each the unit panels' pictogram (an index into UNIT_TYPE_PICTOGRAMS) and colour.
COMBAT_UNIT_KINDS = [0, 1, 4, 5, 2, 3, 6, 7]
# The kinds' pictograms drawn 12 texels wide, made when first asked for.
COMBAT_UNIT_COVERS = {}


def combat_unit_types(x, y):
    """Round badges of 16 x 16 side by side, one a unit kind, each the kind's pictogram in light ink on a disc of its
    colour with a dark rim."""
    kind = COMBAT_UNIT_KINDS[x // 16]
    u = x % 16
    pixel = war_view_disc(UNIT_TYPE_COLOURS[kind], 16, u, y)
    if pixel[3] == 0 or pixel[:3] == (20, 20, 20):
        return pixel
    if kind not in COMBAT_UNIT_COVERS:
        COMBAT_UNIT_COVERS[kind] = pictogram_cover(UNIT_TYPE_PICTOGRAMS[kind], 12)
    cover = COMBAT_UNIT_COVERS[kind]
    if 2 <= u < 14 and 2 <= y < 14:
        return lerp(pixel, (245, 238, 215, 255), cover[y - 2][u - 2])
    return pixel


def war_view_portrait(x, y):
    """A 32 x 32 portrait placeholder: a dark bust on a parchment field with a frame."""
    if min(x, y, 31 - x, 31 - y) < 1:
        return (60, 45, 30, 255)
    head = (x - 15.5) ** 2 + (y - 11) ** 2 < 36
    body = y > 19 and abs(x - 15.5) < (y - 12) * 0.9
    return (70, 60, 55, 255) if head or body else (200, 185, 150, 255)


def war_view_siege_town(x, y):
    """Four 32 x 32 pictures of a walled town, from whole walls to rubble."""
    frame, u = divmod(x, 32)
    if y < 12 or u < 2 or u > 29:
        return (0, 0, 0, 0)
    crenel = y < 16 and (u // 4) % 2 == 1
    gap = frame >= 2 and abs(u - 16) < frame * 2 and y < 12 + frame * 4
    if crenel or gap:
        return (0, 0, 0, 0)
    stone = (150, 140, 120) if ((u // 6) + (y // 5)) % 2 else (135, 125, 108)
    return lerp(stone + (255,), (70, 50, 40, 255), frame * 0.12)


def war_view_level_button(frame):
    """Four 16 x 16 looks of a level icon as a button: normal, pressed, over, and greyed when disabled."""
    def look(x, y):
        state, u = divmod(x, 16)
        pixel = province_level_icons(frame * 16 + u, y)
        if state == 3 and pixel[3]:
            grey = sum(pixel[:3]) // 3
            return (grey, grey, grey, pixel[3])
        if state == 1 and pixel[3]:
            return lerp(pixel, (0, 0, 0, 255), 0.25)
        return pixel
    return look


def war_view_ship(x, y):
    """Sixteen 16 x 16 ship class icons for the sprite's frames 1 to 16: hulls with one, two or three masts by
    class, galleys with oars."""
    frame, u = divmod(x, 16)
    frame += 1
    if frame == 16:
        return (0, 0, 0, 0)
    masts = [0, 3, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1, 3, 2, 1, 1][frame]
    hull = y >= 11 and y <= 13 and abs(u - 7.5) < 7 - (y - 11)
    mast = any(u == 4 + 4 * m - (masts - 1) * 2 + 2 for m in range(masts)) and 3 <= y < 11
    sail = any(abs(u - (4 + 4 * m - (masts - 1) * 2 + 2)) <= 1 for m in range(masts)) and 4 <= y <= 8
    oars = frame in (6, 7, 8) and y == 14 and u % 3 == 0
    if hull or oars:
        return (90, 60, 35, 255)
    if sail:
        return (235, 230, 210, 255)
    if mast:
        return (60, 45, 30, 255)
    return (0, 0, 0, 0)


def war_view_textures():
    """The art of the battle, naval combat and siege views."""
    reds = [(200, 60, 50), (190, 110, 40), (120, 80, 160), (60, 120, 170), (70, 150, 80), (160, 150, 60),
            (150, 70, 110), (90, 90, 160)]
    return {
        "interface/combat_modifiers.tga": tga(256, 16, war_view_modifiers),
        "interface/combat_bombard.tga": tga(64, 16, war_view_arrows((230, 200, 60))),
        "interface/combat_fire.tga": tga(64, 16, war_view_arrows((220, 70, 50))),
        "interface/combat_pursue.tga": tga(64, 16, war_view_arrows((80, 170, 230))),
        "interface/combat_reserve_arrow.tga": tga(32, 16, lambda x, y: war_view_arrows((240, 240, 240))(16 + x % 16, y if x < 16 else 15 - y)),
        "interface/combat_reserve_indicator.tga": tga(32, 16, mapicon_frames([(110, 110, 110), (240, 200, 60)], 16)),
        "interface/combat_tactics.tga": tga(256, 16, war_view_glyph_strip(reds, 16)),
        "interface/combat_events.tga": tga(256, 16, war_view_glyph_strip(list(reversed(reds)), 16)),
        "interface/combat_unit_types.tga": tga(128, 16, combat_unit_types),
        "interface/combat_flank_retreat.tga": tga(16, 16, lambda x, y: war_view_arrows((240, 240, 240))(16 + x, 15 - y)),
        "interface/combat_flank_destroyed.tga": tga(32, 32, lambda x, y: (150, 30, 30, 255) if abs(x - y) < 3 or abs(x + y - 31) < 3 else (0, 0, 0, 0)),
        "interface/combat_may_retreat.tga": tga(16, 16, mapicon_frames([(200, 40, 40)], 16)),
        "interface/combat_portrait.tga": tga(32, 32, war_view_portrait),
        "interface/ship_types.tga": tga(256, 16, war_view_ship),
        "interface/naval_phase.tga": tga(64, 32, lambda x, y: war_view_arrows((230, 200, 60) if x < 32 else (220, 70, 50))(16 + (x % 32) // 2, y // 2)),
        "interface/siege_town.tga": tga(128, 32, war_view_siege_town),
        "interface/siege_breach.tga": tga(16, 16, lambda x, y: (200, 40, 30, 255) if abs(x - 8 - (y % 6 - 3)) < 2 else (0, 0, 0, 0)),
        "interface/siege_fort.tga": tga(64, 16, war_view_level_button(0)),
        "interface/siege_depot.tga": tga(64, 16, war_view_level_button(1)),
        "interface/siege_port.tga": tga(64, 16, war_view_level_button(2)),
        "interface/combatterrain_frame.tga": tga(128, 64, lambda x, y: (60, 45, 30, 255) if min(x, y, 67 - x, 35 - y) < 2 and x < 68 and y < 36 else (0, 0, 0, 0)),
    }



def topbar_sun(x, y):
    """Sixteen 16 x 16 cells of the top bar's sky; an icon's frame f shows cell f - 1, so the sun's frames 1 (07:00)
    to 12 (18:00) are cells 0 to 11: the sun climbs to noon and sets again on a blue sky, later cells are night."""
    cell, u = divmod(x, 16)
    hour = cell + 7
    day = hour <= 18
    sky = lerp((90, 150, 220, 255), (40, 80, 160, 255), y / 15.0) if day else (20, 24, 48, 255)
    if not day:
        return (230, 230, 200, 255) if (u - 10) ** 2 + (y - 5) ** 2 <= 6 and (u - 12) ** 2 + (y - 4) ** 2 > 5 else sky
    height = 1.0 - abs(hour - 12.5) / 6.0
    cx, cy = 2 + (hour - 7), 13 - 9 * height
    if (u - cx) ** 2 + (y - cy) ** 2 <= 9:
        return (255, 220, 80, 255)
    return sky


def topbar_speed(x, y):
    """Eight 16 x 16 cells of the speed indicator (frame f shows cell f - 1): cell 0 paused (two bars), cells 1 to 5
    one to five pips."""
    cell, u = divmod(x, 16)
    if min(u, y, 15 - u, 15 - y) < 1:
        return (40, 30, 24, 255)
    if cell == 0 and u in (5, 6, 9, 10) and 4 <= y <= 11:
        return (220, 60, 40, 255)
    if cell >= 1 and 6 <= y <= 9 and u % 3 == 2 and u // 3 <= cell:
        return (80, 200, 80, 255)
    return (30, 34, 40, 230)


def topbar_progress(x, y):
    """128 cells of 4 x 16 for a dominance progress in per cent (frame f shows cell f - 1, f + 1 per cent): a bar
    filled from the bottom."""
    cell, u = divmod(x, 4)
    if u == 3:
        return (0, 0, 0, 0)
    filled = 15 - y < (cell + 1) * 16 // 100
    return (240, 200, 60, 255) if filled else (40, 40, 48, 220)


def topbar_no_country(x, y):
    """A 32 x 32 grey shield with a dash: no country holds the dominance."""
    if not in_shield((x + 0.5) / 32, (y + 0.5) / 32):
        return (0, 0, 0, 0)
    if 9 <= x <= 22 and 14 <= y <= 16:
        return (60, 60, 60, 255)
    return (150, 150, 150, 255)


def topbar_diplomat(x, y):
    """Four 16 x 16 cells of the diplomat icon, a scroll; frame 2 (cell 1) is lit for the blink."""
    cell, u = divmod(x, 16)
    if not (3 <= u <= 12 and 2 <= y <= 13):
        return (0, 0, 0, 0)
    paper = (255, 250, 200, 255) if cell == 1 else (226, 208, 160, 255)
    return (120, 40, 30, 255) if y in (2, 13) or (y % 3 == 0 and 5 <= u <= 10) else paper


def outliner_row(x, y):
    """Four 256 x 16 looks of an outliner row (up, down, over, disabled): a dark opaque band with a thin rule under it,
    lighter while the pointer is over it, shading darker towards its right end."""
    look, u = divmod(x, 256)
    if y == 15:
        return (90, 80, 60, 255)
    base = [(24, 28, 36), (44, 40, 30), (40, 48, 64), (34, 36, 40)][look]
    return tuple(c - (c * u) // 1024 for c in base) + (255,)


def outliner_header(x, y):
    """A 256 x 16 header band of the outliner: brown leather, lit at the top, with a gold rule at the foot."""
    if y >= 14:
        return (200, 160, 70, 255)
    if y == 0:
        return (150, 110, 60, 255)
    return lerp((110, 72, 40, 255), (70, 44, 26, 255), y / 13.0)


def outliner_bottom(x, y):
    """A 256 x 8 foot of the outliner under its last row: a gold rule fading into a shadow."""
    if y == 0:
        return (200, 160, 70, 255)
    return (0, 0, 0, max(0, 160 - y * 22))


def outliner_moving(x, y):
    """A 16 x 16 marching arrow: a unit of the row is on the move."""
    if 3 <= y <= 12 and 2 <= x <= 13 and abs(y - 7.5) <= (14 - x) * 0.9 and (x >= 8 or 6 <= y <= 9):
        return (240, 220, 120, 255)
    return (0, 0, 0, 0)


def outliner_siege(x, y):
    """A 16 x 16 tower with crenels under a red mark: the city is besieged."""
    wall = 4 <= x <= 11 and 6 <= y <= 14 or 3 <= x <= 12 and 3 <= y <= 5 and x % 3 != 2
    if wall:
        return (160, 150, 140, 255) if y != 14 else (90, 80, 70, 255)
    if 7 <= x <= 8 and y <= 2:
        return (220, 40, 30, 255)
    return (0, 0, 0, 0)


def outliner_config(x, y):
    """Four 16 x 16 looks of the outliner's settings button (up, down, over, disabled): three bars on a plate."""
    look, u = divmod(x, 16)
    plate = [(110, 72, 40), (80, 50, 30), (150, 100, 60), (110, 110, 110)][look]
    if min(u, y, 15 - u, 15 - y) < 1:
        return (40, 28, 16, 255)
    if 4 <= u <= 11 and y in (4, 5, 8, 9, 12):
        return (250, 230, 180, 255)
    return plate + (255,)


def outliner_textures():
    return {
        "interface/outliner_row.tga": tga(1024, 16, outliner_row),
        "interface/outliner_header.tga": tga(256, 16, outliner_header),
        "interface/outliner_bottom.tga": tga(256, 8, outliner_bottom),
        "interface/outliner_moving.tga": tga(16, 16, outliner_moving),
        "interface/outliner_siege.tga": tga(16, 16, outliner_siege),
        "interface/outliner_config.tga": tga(64, 16, outliner_config),
    }


def flank_command_icon(x, y):
    """Eight 32 x 32 combat command badges, a coloured disc with a mark for each; an icon's frame f shows badge f - 1,
    so a command's "sprite" number n shows: 1 arrows forward, 2 a wall, 3 a pincer, 4 crossed guns, 5 ships in
    line, 6 ships closing, 7 a breach, 8 a dot."""
    frame, u = divmod(x, 32)
    frame += 1
    colours = [None, (60, 120, 60), (70, 90, 150), (170, 110, 40), (150, 50, 40), (40, 110, 150), (120, 60, 140),
               (160, 60, 60), (110, 110, 110)]
    pixel = war_view_disc(colours[frame], 30, u - 1, y - 1)
    if pixel[3] == 0 or pixel[:3] == (20, 20, 20):
        return pixel
    cx, cy = u - 15.5, y - 15.5
    marks = {
        1: abs(cx) < 3 and -9 < cy < 6 or (cy < -2 and abs(cx) < (cy + 12) * 0.8 and cy > -12),
        2: abs(cy) < 4 and abs(cx) < 10 and (int(cx + 10) // 4 + (cy > 0)) % 2 == 0,
        3: (abs(cx + 6) < 2.5 or abs(cx - 6) < 2.5) and abs(cy) < 8 or (abs(cy + 7) < 2.5 and abs(cx) < 8),
        4: abs(cx - cy) < 2.5 and abs(cx) < 9 or abs(cx + cy) < 2.5 and abs(cx) < 9,
        5: abs(cy) < 2 and abs(cx) < 11 or (abs(cx) % 7 < 2 and -7 < cy < 0 and abs(cx) < 11),
        6: abs(abs(cx) - (10 - abs(cy))) < 2.5 and abs(cy) < 9,
        7: abs(cy) < 9 and abs(cx) < 10 and not abs(cx) < 3 - abs(cy) * 0.2 and (int(cy + 9) // 5) % 2 == 0,
        8: cx * cx + cy * cy < 16,
    }
    if marks[frame]:
        return (245, 235, 205, 255)
    return pixel


def flank_command_selected(x, y):
    """A gold ring around a 32 x 32 command badge."""
    distance = math.hypot(x - 15.5, y - 15.5)
    return (240, 200, 60, 255) if 13.5 < distance < 16 else (0, 0, 0, 0)


def flank_transfer(x, y):
    """Eight 16 x 16 transfer marks; an icon's frame f shows mark f - 1, so frames 1 to 4 move to the left flank,
    the centre, the right flank and the reserves; the rest are blank."""
    frame, u = divmod(x, 16)
    frame += 1
    if frame > 4:
        return (0, 0, 0, 0)
    if min(u, y, 15 - u, 15 - y) < 1:
        return (40, 30, 24, 255)
    cx, cy = u - 7.5, y - 7.5
    shapes = {1: abs(cy) < 1.5 and cx < 5 or abs(cy) < (cx + 6) * 0.9 and cx < -1,
              2: abs(cx) < 1.5 and cy < 5 or abs(cx) < (cy + 6) * 0.9 and cy < -1,
              3: abs(cy) < 1.5 and cx > -5 or abs(cy) < (6 - cx) * 0.9 and cx > 1,
              4: abs(cx) < 1.5 and cy > -5 or abs(cx) < (6 - cy) * 0.9 and cy > 1}
    return (245, 235, 205, 255) if shapes[frame] else (120, 100, 70, 255)


def flank_experience(x, y):
    """Eight 32 x 8 experience bars; an icon's frame f shows bar f - 1, so the levels 1 to 6 light none to five of
    five pips."""
    frame, u = divmod(x, 32)
    pip, offset = divmod(u - 1, 6)
    if pip > 4 or offset > 4 or u < 1 or y < 2 or y > 5:
        return (0, 0, 0, 0)
    return (230, 190, 60, 255) if pip < frame else (70, 60, 50, 255)


def flank_entry_band(x, y):
    """A dark leather band with a lighter rim for a regiment's row."""
    if min(x, y, 63 - x, 63 - y) < 2:
        return (130, 104, 66, 255)
    return lerp((74, 60, 44, 255), (54, 44, 32, 255), y / 63.0)


def flank_captured_flag(x, y):
    """A small captured flag on its pole."""
    if x in (2, 3) and 1 <= y <= 14:
        return (150, 120, 80, 255)
    if 4 <= x <= 13 and 2 <= y <= 9 - (x - 4) // 4:
        return (190, 40, 40, 255) if (x + y) % 6 else (230, 200, 80, 255)
    return (0, 0, 0, 0)


def flank_designer_frame(x, y):
    """An opaque slate panel with a gold rim, so that nothing behind the designer shows through."""
    edge = min(x, y, 63 - x, 63 - y)
    if edge < 3:
        return (40, 30, 24, 255)
    if edge < 5:
        return (200, 160, 80, 255)
    return (60, 67, 82, 255)


def flank_designer_textures():
    """The art of the flank designer."""
    return {
        "interface/flank_combat_commands.tga": tga(256, 32, flank_command_icon),
        "interface/flank_command_selected.tga": tga(32, 32, flank_command_selected),
        "interface/flank_transfer.tga": tga(128, 16, flank_transfer),
        "interface/flank_experience.tga": tga(256, 8, flank_experience),
        "interface/flank_entry_band.tga": tga(64, 64, flank_entry_band),
        "interface/flank_bar_frame.tga": tga(32, 8, lambda x, y: (30, 24, 18, 255) if min(x, y, 31 - x, 7 - y) < 1 else (0, 0, 0, 0)),
        "interface/flank_captured_flag.tga": tga(16, 16, flank_captured_flag),
        "interface/order_flanks.tga": tga(128, 32, order_button("flanks")),
        "interface/flank_designer_frame.tga": tga(64, 64, flank_designer_frame),
    }


def modifier_progress(x, y):
    """8 cells of 128 x 16 for the share of a triggered modifier's conditions that hold: cell f - 1 filled to
    f - 1 sevenths, green on a dark groove."""
    cell, u = divmod(x, 128)
    if y in (0, 15) or u in (0, 127):
        return (20, 20, 24, 255)
    filled = u < 2 + cell * 124 // 7
    return (70, 170, 80, 255) if filled else (45, 45, 52, 230)


def modifier_list_files():
    return {"interface/modifier_progress.tga": tga(1024, 16, modifier_progress)}



# The alert row: one round badge per alert in its own colour with a pale pictogram (sprite frame 1 is the first).
ALERT_COLOURS = [(200, 60, 40), (170, 30, 30), (200, 150, 40), (120, 90, 50), (210, 90, 20), (60, 120, 190),
                 (40, 70, 140), (90, 130, 60), (150, 40, 150), (220, 190, 60), (80, 160, 170), (150, 110, 70),
                 (30, 100, 160), (110, 140, 40), (130, 60, 120)]


def alert_icon(x, y):
    frame, u, v = x // 32, x % 32 - 15.5, y - 15.5
    if frame >= len(ALERT_COLOURS):
        return (0, 0, 0, 0)
    d = (u * u + v * v) ** 0.5
    if d > 15.0:
        return (0, 0, 0, 0)
    if d > 13.0:
        return (20, 16, 10, 255)
    colour = ALERT_COLOURS[frame]
    # A pictogram: the alert's number of bars, as dots around an inner ring.
    ring = abs(d - 7.0) < 1.5
    if ring or (abs(u) < 1.5 and abs(v) < 5.0 + frame % 4):
        return (245, 235, 210, 255)
    return lerp(colour + (255,), tuple(c // 2 for c in colour) + (255,), (v + 15.5) / 31.0)


def alert_banner(x, y):
    """A thin gold banner under an alert (frame 0) and its red variant (frame 1)."""
    frame, u = x // 32, x % 32
    if u in (0, 31) or y in (0, 7):
        return (40, 30, 10, 255)
    return (200, 160, 60, 255) if frame == 0 else (190, 50, 40, 255)


DIPLO_ICON_COLOURS = [(0, 0, 0), (220, 210, 180), (70, 110, 190), (200, 150, 50), (60, 160, 90), (170, 70, 60),
                      (190, 40, 40), (120, 120, 120)]


def diplomessage_icon(x, y):
    """A sealed letter per request kind (sprite frame 1 is the first) on a dark plate."""
    frame, u, v = x // 32 + 1, x % 32, y
    if frame >= len(DIPLO_ICON_COLOURS):
        return (0, 0, 0, 0)
    if u in (0, 31) or v in (0, 31):
        return (20, 16, 10, 255)
    paper = (235, 225, 195, 255)
    if 4 <= u <= 27 and 6 <= v <= 22:
        if abs((v - 6) - abs(u - 15.5) * 0.7) < 1.0:
            return (120, 100, 70, 255)
        seal = (u - 15.5) ** 2 + (v - 15) ** 2 < 12
        return DIPLO_ICON_COLOURS[frame] + (255,) if seal else paper
    return lerp((60, 60, 70, 255), (30, 30, 40, 255), v / 31.0)


def alert_files():
    return {
        "interface/alert_icons.tga": tga(512, 32, alert_icon),
        "interface/alert_banner.tga": tga(64, 8, alert_banner),
        "interface/diplomessage_icons.tga": tga(256, 32, diplomessage_icon),
    }


def tutorial_banner(x, y):
    """The gold ribbon behind a tutorial page's title, darker at its rim and fading at both ends."""
    if y in (0, 31):
        return (60, 40, 10, 255)
    fade = min(1.0, min(x, 255 - x) / 24.0)
    gold = lerp((230, 190, 90, 255), (150, 105, 35, 255), abs(y - 15.5) / 15.5)
    return gold[:3] + (int(230 * fade),)


def tutorial_compass(x, y):
    """A compass rose on a sea-blue disc: the picture the tutorial's pages show."""
    u, v = x - 31.5, y - 31.5
    d = (u * u + v * v) ** 0.5
    if d > 31.0:
        return (0, 0, 0, 0)
    if d > 28.5:
        return (70, 50, 20, 255)
    # Four points, each narrowing towards its tip; light on one half, red on the other.
    if min(abs(u), abs(v)) < (26.0 - max(abs(u), abs(v))) * 0.3:
        return (235, 225, 190, 255) if u + v > 0 else (180, 60, 40, 255)
    return lerp((40, 90, 150, 255), (20, 50, 90, 255), d / 28.5)


def tutorial_files():
    return {
        "interface/tutorial_banner.tga": tga(256, 32, tutorial_banner),
        "interface/tutorial_compass.tga": tga(64, 64, tutorial_compass),
    }


def ledger_tab(x, y):
    """Four looks of a ledger tab, 128 x 32 each: sprite frame 1 a resting tab, frame 2 the tab of the page shown."""
    look, x = divmod(x, 128)
    if not rounded(128, 32, 6, x, y + 8 if y < 24 else y):
        return (0, 0, 0, 0)
    top, bottom = ((150, 120, 70), (90, 70, 40)) if look == 1 else ((80, 70, 55), (45, 40, 32))
    if min(x, y, 127 - x) < 2:
        return (30, 24, 16, 255)
    return lerp(top + (255,), bottom + (255,), y / 31.0)


def ledger_files():
    """The ledger's tabs, the light of the row under the pointer, the sort buttons' plate and the page number's plate."""
    return {
        "interface/ledger_tab.tga": tga(512, 32, ledger_tab),
        "interface/ledger_highlight.tga": tga(32, 32, lambda x, y: (255, 240, 200, 40 if min(x, y, 31 - x, 31 - y) > 1 else 90)),
        "interface/ledger_sort.tga": tga(64, 22, lambda x, y: (60, 50, 35, 200)),
        "interface/ledger_page.tga": tga(64, 32, lambda x, y: (40, 34, 26, 255) if min(x, y, 63 - x, 31 - y) > 1 else (120, 100, 60, 255)),
    }


def lobby_row(x, y):
    """The rows of the lobby's lists: four looks of 128 x 16 (normal, hovered, pressed, disabled) side by side."""
    look = x // 128
    x %= 128
    fills = [(30, 40, 70, 200), (60, 80, 130, 220), (110, 130, 60, 230), (40, 40, 40, 160)]
    if y == 15 or x in (0, 127):
        return (12, 16, 30, 255)
    return lerp(fills[look], (fills[look][0] // 2, fills[look][1] // 2, fills[look][2] // 2, fills[look][3]), y / 15.0)


def exclamation_mark(x, y):
    """A 16 x 16 exclamation mark: a white bar and dot on a round orange plate with a dark rim."""
    dx, dy = x - 7.5, y - 7.5
    distance = dx * dx + dy * dy
    if distance > 56.25:
        return (0, 0, 0, 0)
    if distance > 42.25:
        return (90, 40, 10, 255)
    if 7 <= x <= 8 and (3 <= y <= 9 or 11 <= y <= 12):
        return (255, 250, 240, 255)
    return lerp((250, 170, 40, 255), (220, 110, 20, 255), y / 15.0)


def question_button(x, y):
    """Four 16 x 16 looks of a help button (up, down, over, disabled): a question mark on a round blue plate."""
    look, u = divmod(x, 16)
    plate = [(50, 90, 170), (30, 60, 120), (80, 120, 210), (120, 120, 120)][look]
    dx, dy = u - 7.5, y - 7.5
    if dx * dx + dy * dy > 56.25:
        return (0, 0, 0, 0)
    mark = (5 <= u <= 10 and y == 3) or (u in (5, 10) and y == 4) or (u == 10 and y == 5) or \
        (u in (8, 9) and y == 6) or (7 <= u <= 8 and 7 <= y <= 9) or (7 <= u <= 8 and 11 <= y <= 12)
    return (250, 245, 235, 255) if mark else plate + (255,)


def hint_files():
    return {
        "interface/exclamation_mark.tga": tga(16, 16, exclamation_mark),
        "interface/hint_button.tga": tga(64, 16, question_button),
    }


def setup_arrow(direction):
    """Four 16 x 16 looks of a value arrow button of the game setup and the settings' sliders (up, down, over,
    disabled): the look of a scroll bar's end button, pointing to the direction."""
    return scroll_arrow(direction)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "gfx")
    os.makedirs(folder, exist_ok=True)
    files = {
        "white.tga": tga(8, 8, lambda x, y: (255, 255, 255, 255)),
        "emblem.dds": emblem(),
        "sky-cube.dds": sky_cube(),
        "fog-VOLUME.dds": fog_volume(),
        "button_strip.tga": tga(256, 32, bevelled_plate(64)),
        "button.tga": tga(128, 32, bevelled_plate(128)),
        "panel_frame.tga": tga(64, 64, panel_frame),
        "panel.tga": tga(32, 32, parchment),
        "button_looks.tga": tga(256, 32, button_looks),
        "window_frame.tga": tga(64, 64, window_frame),
        "bar_frame.tga": tga(64, 64, bar_frame),
        "bar.tga": tga(128, 16, bar),
        "load_corners.tga": tga(256, 64, load_corner),
        "language_button.tga": tga(704, 32, bevelled_plate(176)),
        "tile.tga": tga(32, 32, tile),
        "progress_back.tga": tga(128, 16, progress_back),
        "progress_fill.tga": tga(128, 16, progress_fill),
        "scroll.tga": tga(64, 16, scroll),
        "water.tga": tga(32, 32, water),
        "oceanBump.tga": tga(32, 32, ocean_bump),
        "map_markers.tga": tga(128, 32, marker_frames),
        "particle.tga": tga(32, 32, soft_dot((255, 200, 120))),
        "flare.tga": tga(16, 16, spark),
        "smoke.tga": tga(32, 32, smoke_puff),
        "arrow_head.tga": tga(32, 32, arrow_head),
        "arrow_body.tga": tga(32, 16, arrow_body),
        "checkbox_looks.tga": tga(64, 16, checkbox_looks),
        "pip.tga": tga(8, 8, pip),
        "scroll_button.tga": tga(16, 16, scroll_button),
        "scroll_slider.tga": tga(16, 16, scroll_slider),
        "scroll_track.tga": tga(16, 16, scroll_track),
        "scroll_limit.tga": tga(4, 16, scroll_limit),
        "scroll_up.tga": tga(64, 16, scroll_arrow("up")),
        "scroll_down.tga": tga(64, 16, scroll_arrow("down")),
        "scroll_left.tga": tga(64, 16, scroll_arrow("left")),
        "scroll_right.tga": tga(64, 16, scroll_arrow("right")),
        "cursor.tga": tga(2, 16, lambda x, y: (255, 255, 255, 255)),
        "icon_font_gold.tga": tga(256, 16, icon_font_gold),
        "counter_tax.tga": tga(64, 32, counter((240, 200, 60))),
        "counter_manpower.tga": tga(64, 32, counter((200, 40, 40))),
        "shield_mask.tga": tga(48, 52, shield_mask),
        "shield_frame.tga": tga(56, 64, shield_frame),
        "unit_status.tga": tga(32, 32, unit_status),
        "unit_status_mask.tga": tga(32, 32, unit_status_mask),
        "province_progress.tga": tga(4096, 8, province_progress),
        "province_modifier.tga": tga(32 * len(MODIFIER_BADGE_COLOURS), 32, province_modifier),
        "province_level_icons.tga": tga(64, 16, province_level_icons),
        "star.tga": tga(16, 16, star),
        "close_button.tga": tga(64, 16, close_button),
        "province_shield_mask.tga": tga(32, 32, province_shield_mask),
        "province_shield_frame.tga": tga(32, 32, province_shield_frame),
        "dialog_frame.tga": tga(64, 64, dialog_frame),
        "interface/unit_mapicon_bg.tga": tga(64, 32, mapicon_plate((120, 100, 60))),
        "interface/unit_naval_mapicon_bg.tga": tga(64, 32, mapicon_plate((50, 80, 140))),
        "interface/combat_mapicon_bg.tga": tga(128, 32, lambda x, y: mapicon_plate((170, 40, 30))(x % 64, y)),
        "interface/mapicon_relation.tga": tga(64, 16, mapicon_frames(RELATION_COLOURS, 16)),
        "interface/mapicon_shield_mask.tga": tga(16, 16, mapicon_shield_mask),
        "interface/mapicon_shield_frame.tga": tga(16, 16, mapicon_shield_frame),
        "interface/unitgroup_icons.tga": tga(64, 8, mapicon_frames(RELATION_COLOURS + [(255, 255, 255), (20, 20, 20), (0, 0, 0), (0, 0, 0)], 8)),
        "interface/rally_point_strip.tga": tga(128, 16, rally_flag),
        "interface/city_mapicon_bg.tga": tga(512, 16, city_plate),
        "interface/combat_status.tga": tga(32, 8, mapicon_frames([(200, 200, 200), (60, 180, 60), (220, 160, 40), (200, 40, 40)], 8)),
        "interface/right_click_entry.tga": tga(512, 32, bevelled_plate(128)),
        "interface/topbar_sun.tga": tga(256, 16, topbar_sun),
        "interface/topbar_speed.tga": tga(128, 16, topbar_speed),
        "interface/topbar_progress.tga": tga(512, 16, topbar_progress),
        "interface/topbar_no_country.tga": tga(32, 32, topbar_no_country),
        "interface/topbar_diplomat.tga": tga(64, 16, topbar_diplomat),
        "interface/save_entry.tga": tga(1024, 32, bevelled_plate(256)),
        "interface/setup_entry.tga": tga(992, 32, bevelled_plate(248)),
        "interface/rating_coins.tga": tga(512, 12, rating_coins),
        "interface/column_sort.tga": tga(224, 16, bevelled_plate(56)),
        "interface/log_line.tga": tga(376, 16, lambda x, y: (255, 255, 255, 24) if y == 15 else (0, 0, 0, 0)),
    }
    files.update(war_view_textures())
    for name, lower, upper, peaks, snow in PROVINCE_TERRAINS:
        files["province_terrain_" + name + ".tga"] = tga(64, 32, province_terrain(lower, upper, peaks, snow))
    for name, bands, charge in LANGUAGE_FLAGS:
        files["languages/" + name + ".tga"] = tga(48, 32, language_flag(bands, charge))
    write_country_art(files)
    files.update(unit_view_files())
    files.update(outliner_textures())
    files.update(flank_designer_textures())
    files.update(modifier_list_files())
    files.update(alert_files())
    files["interface/peace_icons.tga"] = tga(64, 16, mapicon_frames([(200, 190, 120), (60, 180, 60), (70, 70, 70), (40, 40, 40)], 16))
    files["interface/lobby_row.tga"] = tga(512, 16, lobby_row)
    files.update(tutorial_files())
    files.update(chat_files())
    files.update(ledger_files())
    files.update(hint_files())
    for direction in ("up", "down", "left", "right"):
        files["interface/setup_arrow_" + direction + ".tga"] = tga(64, 16, setup_arrow(direction))
    files.update(ledger_graph_files())
    os.makedirs(os.path.join(folder, "languages"), exist_ok=True)
    os.makedirs(os.path.join(folder, "interface"), exist_ok=True)
    os.makedirs(os.path.join(folder, "portraits"), exist_ok=True)
    os.makedirs(os.path.join(folder, "ideas"), exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


def chat_inbox(x, y):
    """Four 32 x 32 looks of the chat inbox: a dim envelope, then three lit ones for news."""
    look, u = divmod(x, 32)
    if not rounded(32, 32, 5, u, y):
        return (0, 0, 0, 0)
    if min(u, y, 31 - u, 31 - y) < 2:
        return (20, 24, 40, 255)
    paper = (150, 150, 160) if look == 0 else (255, 220, 90)
    if 6 <= u <= 25 and 9 <= y <= 22:
        fold = abs(u - 15.5) - (y - 9) * 1.4
        return (60, 50, 30, 255) if abs(fold) < 1.0 or u in (6, 25) or y in (9, 22) else paper + (255,)
    return (50, 64, 110, 255) if look == 0 else (90, 70, 30, 255)


def chat_channel(x, y):
    """Four 128 x 32 channel plates: plain blue, unread gold, current green, and a spare grey."""
    look = x // 128
    plate = bevelled_plate(128)(x, y)
    tint = [(0, 0, 0), (90, 60, -60), (-20, 60, -40), (40, 40, 40)][look]
    return tuple(max(0, min(255, c + t)) for c, t in zip(plate[:3], tint)) + (255,)


def chat_small_button(plate, mark):
    """Four 16 x 16 looks (up, down, over, disabled) of a round plate of the colour carrying a white mark."""
    def pixel(x, y):
        look, u = divmod(x, 16)
        colour = [plate, tuple(c * 3 // 4 for c in plate), tuple(min(255, c + 50) for c in plate), (120, 120, 120)][look]
        if not rounded(16, 16, 6, u, y):
            return (0, 0, 0, 0)
        if min(u, y, 15 - u, 15 - y) < 1:
            return (20, 20, 30, 255)
        return (245, 245, 250, 255) if mark(u, y) else colour + (255,)
    return pixel


def chat_files():
    """The art of the in-game chat."""
    return {
        "interface/chat_inbox.tga": tga(128, 32, chat_inbox),
        "interface/chat_channel.tga": tga(512, 32, chat_channel),
        "interface/chat_whisper.tga": tga(64, 16, chat_small_button((150, 80, 190), lambda u, y: y == 8 and u in (4, 5, 7, 8, 10, 11))),
        "interface/chat_kick.tga": tga(64, 16, chat_small_button((200, 110, 40), lambda u, y: 4 <= u <= 11 and 7 <= y <= 8)),
    }


def ledger_legend_plupp(x, y):
    """A white rounded square, drawn in a country's colour in the ledger's graph legend."""
    if not rounded(16, 16, 4, x, y):
        return (0, 0, 0, 0)
    return (40, 40, 40, 255) if min(x, y, 15 - x, 15 - y) < 1 else (255, 255, 255, 255)


def ledger_graph_back(x, y):
    """The ledger's chart field: dark paper with a thin light border and faint quarter lines."""
    if min(x, y, 63 - x, 63 - y) < 1:
        return (150, 140, 110, 255)
    if min(x, y, 63 - x, 63 - y) < 3:
        return (40, 36, 30, 255)
    return (28, 30, 34, 255)


def ledger_graph_files():
    """The art of the ledger's line graphs."""
    return {
        "interface/ledger_legend_plupp.tga": tga(16, 16, ledger_legend_plupp),
        "interface/ledger_graph_back.tga": tga(64, 64, ledger_graph_back),
    }


if __name__ == "__main__":
    main()
