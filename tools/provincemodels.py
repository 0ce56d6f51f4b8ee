"""The models a province shows on the map, in text ".x" form, written by make_models.py into data/gfx/models/.

- the units' models (soldiers, riders, guns, wagons, ships) come from unitmodels.py.
- the towns, the forts of every culture and the port, with their textures, of buildingmodels.py.
- depot.x (crates and a tent), blockade.x (a
  chain of buoys with a red flag), Build_Military.x (a tent and a banner), Build_Ship.x (a hull on the slip),
  Build_Structure.x (scaffolding around a wall), selection.x (a flat frame on the ground).
- their textures, one plain colour each (wood, iron, stone, roofs, canvas ...).
Sizes are in map units (one province pixel); a soldier stands five units tall.
"""
from buildingmodels import building_model_files
from make_models import box, merge, tga
from xmodels import HEADER, frame, mesh, translation

COLOURS = {
    "skin": (230, 190, 150),
    "dark": (35, 35, 40),
    "wood": (120, 80, 45),
    "iron": (80, 80, 90),
    "stone": (165, 160, 150),
    "roof": (160, 60, 40),
    "canvas": (220, 210, 180),
    "sail": (245, 245, 235),
    "bank": (105, 125, 70),
    "red": (210, 30, 30),
    "gold": (250, 210, 40),
    "horse": (95, 60, 35),
}


def texture_name(colour):
    return "province_%s.tga" % colour


def model(name, parts):
    """parts: [(colour, geometry)]; one material a colour, in the order first used."""
    colours = []
    geometry = ([], [], [], [])
    face_materials = []
    for colour, part in parts:
        if colour not in colours:
            colours.append(colour)
        geometry = merge(geometry, part)
        face_materials += [colours.index(colour)] * (len(part[3]) // 3)
    materials = [((1, 1, 1), texture_name(colour)) for colour in colours]
    return HEADER + frame(name, translation(0, 0, 0), mesh(name + "Mesh", geometry, face_materials, materials))




def depot():
    crates = [("wood", box(x, 0, z, x + 1.4, 1.4, z + 1.4)) for x, z in ((-3.0, -1.0), (-1.4, -1.0), (-2.2, 0.6))]
    return crates + [("canvas", box(0.5, 0, -1.5, 3.5, 2.5, 1.5)), ("wood", box(1.9, 2.5, -0.1, 2.1, 3.5, 0.1))]


def blockade():
    buoys = [("red", box(x - 0.5, 0, -0.5, x + 0.5, 1.2, 0.5)) for x in (-4.5, -1.5, 1.5, 4.5)]
    chain = [("dark", box(-4.5, 0.5, -0.1, 4.5, 0.7, 0.1))]
    return buoys + chain + [("wood", box(-0.1, 0, -0.1, 0.1, 5.0, 0.1)), ("red", box(0.1, 3.8, -0.05, 2.0, 5.0, 0.05))]


def build_military():
    return [("canvas", box(-1.5, 0, -1.5, 1.5, 2.5, 1.5)), ("canvas", box(-1.0, 2.5, -1.0, 1.0, 3.3, 1.0)),
            ("wood", box(2.0, 0, -0.1, 2.2, 5.0, 0.1)), ("gold", box(2.2, 3.8, -0.05, 3.6, 5.0, 0.05))]


def build_ship():
    ribs = [("wood", box(x, 0, -1.4, x + 0.3, 2.2, 1.4)) for x in (-3.0, -1.5, 0.0, 1.5, 3.0)]
    return ribs + [("wood", box(-3.6, 0, -0.2, 3.8, 0.5, 0.2)), ("iron", box(-4.0, 0, -2.0, 4.0, 0.2, 2.0))]


def build_structure():
    poles = [("wood", box(x - 0.12, 0, z - 0.12, x + 0.12, 4.5, z + 0.12)) for x in (-2.0, 2.0) for z in (-1.5, 1.5)]
    planks = [("wood", box(-2.2, y, -1.7, 2.2, y + 0.15, 1.7)) for y in (1.5, 3.0)]
    return poles + planks + [("stone", box(-1.6, 0, -1.0, 1.6, 2.2, 1.0))]


def selection():
    return [("gold", box(-3.5, 0.1, -3.5, 3.5, 0.4, -3.0)), ("gold", box(-3.5, 0.1, 3.0, 3.5, 0.4, 3.5)),
            ("gold", box(-3.5, 0.1, -3.0, -3.0, 0.4, 3.0)), ("gold", box(3.0, 0.1, -3.0, 3.5, 0.4, 3.0))]


def province_models():
    """Model name to its parts."""
    models = {}
    models.update({
        "depot": depot(),
        "blockade": blockade(),
        "Build_Military": build_military(),
        "Build_Ship": build_ship(),
        "Build_Structure": build_structure(),
        "selection": selection(),
    })
    return models


def province_model_files():
    files = {}
    for name, parts in province_models().items():
        files[name + ".x"] = model(name, parts).encode("latin-1")
    for colour, rgb in COLOURS.items():
        files[texture_name(colour)] = tga(4, 4, lambda x, y, rgb=rgb: rgb + (255,))
    files.update(building_model_files())
    return files
