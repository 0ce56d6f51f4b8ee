#!/usr/bin/env python3
"""Writes the countries of a Talvora world: their list, their files, colours, revolt conditions, the
governments and ideas they choose from, and their names in the localisation.

Usage:
  tools/make_countries.py [data folder]                      the sample world (default: data/)
  tools/make_countries.py --stress COUNT [--seed N] folder   COUNT generated countries and the rebels, with the
                                                             brigade templates each builds its forces from

Files written below the folder:
  common/countries.txt, common/countries/<Name>.txt, common/country_colors.txt,
  common/revolt_triggers.txt, common/governments.txt, common/ideas.txt, localisation/countries.csv,
  and for generated countries common/brigades/<TAG>.txt

The same arguments always give the same bytes. Other generators (the map's) import this module and call
write_world with the countries of their world.
"""
import argparse
import os
import random
import sys

LANGUAGE_COLUMNS = 13

# name, the ruler's title, the female ruler's title, a description, the file's settings
GOVERNMENTS = [
    ("absolute_monarchy", "Absolute Monarchy", "King", "Queen",
     "The crown rules alone, through its ministers and its standing army.",
     ["monarchy = yes", "major = yes", "adm_efficiency = 0.6",
      "allowed_conversion = { constitutional_monarchy = 1 feudal_monarchy = 1 }",
      "global_tax_modifier = 0.1", "land_morale = 0.25"]),
    ("constitutional_monarchy", "Constitutional Monarchy", "King", "Queen",
     "The crown reigns and a parliament votes the taxes.",
     ["monarchy = yes", "major = yes", "adm_efficiency = 0.7",
      "allowed_conversion = { absolute_monarchy = 1 merchant_republic = 0.5 }",
      "interest = -1", "naval_morale = 0.25"]),
    ("feudal_monarchy", "Feudal Monarchy", "Duke", "Duchess",
     "Great lords hold the land and owe the crown their levies.",
     ["monarchy = yes", "adm_efficiency = 0.4",
      "allowed_conversion = { absolute_monarchy = 1 }",
      "global_manpower_modifier = 0.15", "global_revolt_risk = 1"]),
    ("merchant_republic", "Merchant Republic", "Doge", "Dogaressa",
     "The great trading houses elect one of their own.",
     ["republic = yes", "republican_name = yes", "mercantile_diplomacy = yes", "duration = 4",
      "adm_efficiency = 0.65", "allowed_conversion = { noble_republic = 1 }",
      "global_tax_modifier = 0.15", "naval_maintenance_modifier = -0.1"]),
    ("noble_republic", "Noble Republic", "Lord Protector", "Lady Protector",
     "The nobility elects a protector from among its ranks.",
     ["republic = yes", "republican_name = yes", "duration = 6", "adm_efficiency = 0.5",
      "allowed_conversion = { merchant_republic = 1 constitutional_monarchy = 0.5 }",
      "diplomats = 0.1", "global_revolt_risk = 1"]),
    ("theocracy", "Theocracy", "High Prelate", "High Prelate",
     "The temple governs in the name of the faith.",
     ["valid_for_new_country = no", "adm_efficiency = 0.55",
      "allowed_conversion = { absolute_monarchy = 0.5 }",
      "prestige = 0.5", "global_revolt_risk = -1"]),
]

# group name, its localised name, and its ideas: name, localised name, description, settings
IDEA_GROUPS = [
    ("land_ideas", "Land Ideas", [
        ("grand_battery", "Grand Battery", "Massed guns open the way for the columns.", ["artillery_attack = 0.1"]),
        ("light_infantry_drill", "Light Infantry Drill", "Skirmishers screen the line.",
         ["light_infantry_defense = 0.1"]),
        ("forced_marches", "Forced Marches", "The army moves faster than the enemy believes.",
         ["may_force_march = yes", "land_speed = 0.1"]),
        ("scorched_earth_doctrine", "Scorched Earth", "Nothing is left for the invader.",
         ["scorch_earth = yes", "land_attrition = -0.1"]),
        ("march_to_the_guns", "March to the Guns", "Every corps marches where the guns are heard.",
         ["march_to_guns = yes", "land_morale = 0.25"]),
    ]),
    ("naval_ideas", "Naval Ideas", [
        ("line_of_battle", "Line of Battle", "Ships fight in one long line.", ["big_ship_attack = 0.1"]),
        ("naval_dockyards", "Naval Dockyards", "Squadrons refit at sea from their tenders.",
         ["sea_repair = yes", "global_ship_repair = 0.05"]),
        ("allied_harbours", "Allied Harbours", "Friendly ports repair our ships as their own.",
         ["allow_repair_in_allied_ports = yes"]),
        ("press_gangs", "Press Gangs", "No ship lacks a crew for long.", ["global_ship_recruit_speed = 0.1"]),
        ("blockade_squadrons", "Blockade Squadrons", "Enemy ports are closed by patient squadrons.",
         ["blockade_efficiency = 0.25"]),
    ]),
    ("administrative_ideas", "Administrative Ideas", [
        ("tax_rolls", "Tax Rolls", "Every hearth is counted and taxed.", ["global_tax_modifier = 0.1"]),
        ("provincial_intendants", "Provincial Intendants", "The crown's officers govern the provinces.",
         ["global_revolt_risk = -1"]),
        ("national_bank", "National Bank", "The realm borrows at honest rates.", ["interest = -1"]),
        ("military_engineers", "Military Engineers", "Rivers no longer stop the army.",
         ["pontoneers = yes"]),
        ("winter_quartermasters", "Winter Quartermasters", "Stores are laid in before the frost.",
         ["winter_supplies = yes", "supply_storage = 0.1"]),
    ]),
    ("diplomatic_ideas", "Diplomatic Ideas", [
        ("resident_envoys", "Resident Envoys", "Envoys live at every court.", ["diplomats = 0.1"]),
        ("cabinet_diplomacy", "Cabinet Diplomacy", "Treaties are made in quiet rooms.", ["prestige = 0.25"]),
        ("court_ceremony", "Court Ceremony", "A splendid court impresses every visitor.", ["prestige = 0.5"]),
        ("trade_treaties", "Trade Treaties", "Merchants follow the treaties.", ["tax_income = 1"]),
        ("marriage_alliances", "Marriage Alliances", "Daughters seal what swords cannot.",
         ["diplomats = 0.1"]),
    ]),
]

# The texts the countries' and governments' tooltips and messages use.
COMMON_TEXTS = [
    ("MY", "My"),
    ("nogovernment", "No Government"),
    ("nogovernment_ruler", "Ruler"),
    ("nogovernment_ruler_female", "Ruler"),
    ("nogovernment_desc", "The country has no government."),
    ("noidea", "No Idea"),
    ("none", "None"),
    ("TERM_DURATION", "Term of office: $YEARS$ years"),
    ("TERM_FOR_LIFE", "Rules for life"),
    ("MERCANTILE_DIPLO", "Conducts mercantile diplomacy"),
    ("ADM_EFF_EFFECT", "Administrative efficiency"),
    ("MAY_MARCH_TO_SOUND_OF_GUNS", "Armies may march to the sound of the guns"),
    ("MAY_SEA_REPAIR", "Ships may repair at sea"),
    ("MAY_FORCE_MARCH", "Armies may force march"),
    ("MAY_SCORCH_EARTH", "Provinces may be scorched"),
    ("MAY_REPAIR_IN_ALLIED_PORT", "Ships may repair in allied ports"),
    ("MAY_PONTONEERS", "Armies may bridge rivers"),
    ("MAY_WINTER_SUPPLIES", "Armies carry winter supplies"),
]

GRAPHICAL_CULTURES = ["westerngfx", "northerngfx", "latingfx", "easterngfx"]


class Country:
    """One country as its files describe it."""

    def __init__(self, tag, name, adjective, government, culture, color, color2, note="",
                 friends=(), ideas=(), army_names=(), fleet_names=(), ship_names=(), revolt=(),
                 land_dominance=(), naval_dominance=()):
        self.tag = tag
        self.name = name
        self.adjective = adjective
        self.government = government
        self.culture = culture
        self.color = color
        self.color2 = color2
        self.note = note
        self.friends = list(friends)
        self.ideas = list(ideas)
        self.army_names = list(army_names)
        self.fleet_names = list(fleet_names)
        self.ship_names = list(ship_names)
        self.revolt = list(revolt)
        # The provinces a major power counts for land and naval dominance; a minor power has none.
        self.land_dominance = list(land_dominance)
        self.naval_dominance = list(naval_dominance)

    def file_name(self):
        return "countries/" + "".join(self.name.split()) + ".txt"


def sample_countries():
    """The twelve countries of the Meridian Sea and the rebels."""
    war_weary = ["war = yes", "war_exhaustion = 10"]
    return [
        Country("FRA", "Frankmark", "Frankish", "absolute_monarchy", "westerngfx", (40, 70, 170), (220, 200, 60),
                "the largest land power of the west coast", ["CAS", "VAL"],
                ["grand_battery", "march_to_the_guns", "tax_rolls"],
                ["Army of the West", "Army of the Marches", "Army of the Coast"],
                ["Western Squadron", "Channel Squadron"],
                ["Souverain", "Invincible", "Redoutable", "Foudroyant"], war_weary,
                land_dominance=[307, 310, 280, 279, 285, 303, 71, 76, 75, 67]),
        Country("GBR", "Brennish Crown", "Brennish", "constitutional_monarchy", "northerngfx", (190, 40, 50),
                (240, 240, 240), "island realm, strongest navy", ["DUN", "HAL"],
                ["line_of_battle", "press_gangs", "naval_dockyards"],
                ["Expeditionary Army", "Home Army"],
                ["Home Fleet", "Straits Fleet", "Southern Fleet"],
                ["Resolute", "Steadfast", "Indomitable", "Vigilant", "Audacious"], war_weary,
                land_dominance=[130, 131, 137, 143],
                naval_dominance=[130, 131, 137, 143, 142, 280, 310, 279, 221, 257]),
        Country("VAL", "Valdoria", "Valdorian", "feudal_monarchy", "latingfx", (210, 150, 40), (120, 30, 30),
                friends=["FRA"], ideas=["light_infantry_drill"], army_names=["Royal Army of Valdoria"],
                fleet_names=["Valdorian Squadron"], ship_names=["San Aurelio", "Valdor"],
                revolt=war_weary),
        Country("OST", "Ostmark", "Ostmarker", "absolute_monarchy", "easterngfx", (100, 110, 120), (30, 30, 30),
                ideas=["forced_marches", "provincial_intendants"], army_names=["Army of the East"],
                fleet_names=["Ostmark Flotilla"], ship_names=["Ostwind"], revolt=war_weary,
                land_dominance=[17, 29, 63, 50, 31, 35, 46, 39, 44, 5]),
        Country("SAR", "Sarrant Republic", "Sarrantine", "merchant_republic", "latingfx", (30, 140, 130),
                (230, 190, 90), "merchant city-state", ["MIR"], ["trade_treaties", "national_bank"],
                ["Army of the Republic"], ["Merchant Guard"], ["Fortuna", "Serenissima", "Leone"],
                ["is_bankrupt = yes"]),
        Country("KES", "Kessaly", "Kessalian", "feudal_monarchy", "easterngfx", (150, 60, 140), (250, 250, 250),
                ideas=["scorched_earth_doctrine"], army_names=["Kessalian Host"],
                fleet_names=["Kessalian Flotilla"], ship_names=["Kessa"], revolt=war_weary),
        Country("TOR", "Torvane", "Torvanian", "theocracy", "latingfx", (235, 225, 200), (140, 20, 20),
                ideas=["court_ceremony"], army_names=["Host of the Faithful"],
                fleet_names=["Holy Squadron"], ship_names=["Sanctus"], revolt=["NOT = { prestige = -50 }"],
                land_dominance=[70, 107, 100, 105, 115, 95, 119, 82, 87, 93]),
        Country("MIR", "Mirrow", "Mirrowan", "noble_republic", "northerngfx", (80, 160, 70), (250, 250, 250),
                friends=["SAR"], ideas=["resident_envoys"], army_names=["Army of Mirrow"],
                fleet_names=["Mirrow Squadron"], ship_names=["Mirrowmere"], revolt=war_weary),
        Country("HAL", "Halvrenn", "Halvrennic", "constitutional_monarchy", "northerngfx", (60, 120, 200),
                (250, 220, 40), friends=["GBR"], ideas=["allied_harbours"], army_names=["Halvrenn Guard"],
                fleet_names=["Northern Squadron"], ship_names=["Halvard", "Renna"], revolt=war_weary,
                land_dominance=[1, 5, 12, 16, 23, 26, 19, 30, 255, 244]),
        Country("DUN", "Dunmoor", "Dunmoorish", "feudal_monarchy", "northerngfx", (110, 80, 50), (190, 40, 50),
                "vassal of GBR at the first start date", ["GBR"], army_names=["Dunmoor Levy"],
                fleet_names=["Dunmoor Boats"], ship_names=["Moorhen"], revolt=war_weary),
        Country("CAS", "Castellane", "Castellan", "absolute_monarchy", "latingfx", (200, 80, 40), (250, 210, 0),
                friends=["FRA"], ideas=["military_engineers"], army_names=["Army of Castellane"],
                fleet_names=["Castellan Armada"], ship_names=["Santa Ines", "Castellar"], revolt=war_weary,
                land_dominance=[158, 176, 183, 165, 170, 75, 80, 71, 76, 73]),
        Country("NAR", "Narrowmarch", "Narrowmarcher", "feudal_monarchy", "westerngfx", (170, 170, 90),
                (60, 60, 60), "one-province minor", army_names=["Narrowmarch Watch"],
                fleet_names=["Narrowmarch Boats"], ship_names=["Narrow"], revolt=war_weary),
        rebels(),
    ]


def rebels():
    return Country("REB", "Rebels", "Rebel", "", "latingfx", (20, 20, 20), (20, 20, 20),
                   "the rebel placeholder country")


SYLLABLES = ["ar", "bel", "cor", "dan", "el", "fen", "gar", "hal", "is", "kor", "lin", "mar", "nor", "or",
             "pel", "quar", "ros", "sel", "tor", "ul", "val", "wen", "yr", "zan"]
ENDINGS = ["ia", "mark", "land", "heim", "ovia", "ane", "ora", "ith"]


def stress_countries(count, seed):
    """count generated countries with tags QAA, QAB, ... (no keyword of the data language has such a
    name), then the rebels."""
    rng = random.Random(seed)
    governments = [g[0] for g in GOVERNMENTS]
    ideas = [idea[0] for group in IDEA_GROUPS for idea in group[2]]
    tags = ["Q%s%s" % (chr(65 + i // 26), chr(65 + i % 26)) for i in range(count)]
    countries = []
    used = set()
    for i, tag in enumerate(tags):
        while True:
            stem = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(1, 2)))
            name = (stem + rng.choice(ENDINGS)).capitalize()
            if name not in used:
                used.add(name)
                break
        color = tuple(rng.randint(20, 235) for _ in range(3))
        color2 = tuple(rng.randint(20, 235) for _ in range(3))
        friends = rng.sample(tags, 2) if count > 2 else []
        countries.append(Country(
            tag, name, name + "n", rng.choice(governments), rng.choice(GRAPHICAL_CULTURES), color, color2,
            friends=[f for f in friends if f != tag], ideas=rng.sample(ideas, 2),
            army_names=["Army of %s" % name], fleet_names=["%s Squadron" % name],
            ship_names=["%s %d" % (name, n) for n in range(1, 4)],
            revolt=["war = yes", "war_exhaustion = %d" % rng.randint(5, 15)]))
    countries.append(rebels())
    return countries


def color_text(color):
    return "{ %d %d %d }" % color


def word_list(words):
    return "{ " + " ".join('"%s"' % w if " " in w else w for w in words) + " }"


def country_file(country):
    lines = ["# %s%s." % (country.name, ": " + country.note if country.note else ""),
             "graphical_culture = %s" % country.culture,
             "color = %s" % color_text(country.color),
             "color2 = %s" % color_text(country.color2)]
    if country.government:
        lines.append("government = %s" % country.government)
    if country.ideas:
        lines.append("historical_ideas = %s" % word_list(country.ideas))
    if country.friends:
        lines.append("historical_friends = %s" % word_list(country.friends))
    for key, names in (("army_names", country.army_names), ("fleet_names", country.fleet_names),
                       ("ship_names", country.ship_names)):
        if names:
            lines.append("%s = %s" % (key, word_list(names)))
    for key, provinces in (("land_dominance", country.land_dominance), ("naval_dominance", country.naval_dominance)):
        lines.extend("%s = %d" % (key, province) for province in provinces)
    return "\n".join(lines) + "\n"


def countries_file(countries):
    lines = ["# Every country of the world by its tag, and the file that describes it."]
    lines += ['%s = "%s"' % (c.tag, c.file_name()) for c in countries]
    return "\n".join(lines) + "\n"


def colors_file(countries):
    lines = ["# The three colours of every country's flag and map labels."]
    for c in countries:
        lines += ["%s = {" % c.tag, "\tcolor1 = %s" % color_text(c.color),
                  "\tcolor2 = %s" % color_text(c.color2), "\tcolor3 = { 255 255 255 }", "}"]
    return "\n".join(lines) + "\n"


def revolt_file(countries):
    lines = ["# The conditions under which a country's provinces rise in revolt."]
    for c in countries:
        if c.revolt:
            lines += ["%s = {" % c.tag] + ["\t" + condition for condition in c.revolt] + ["}"]
    return "\n".join(lines) + "\n"


def governments_file():
    lines = ["# The forms of government, their modifiers and the changes each allows."]
    for name, _, _, _, _, settings in GOVERNMENTS:
        lines += ["%s = {" % name] + ["\t" + s for s in settings] + ["}"]
    return "\n".join(lines) + "\n"


def ideas_file():
    lines = ["# National ideas, taken group by group in the order they stand."]
    for group, _, ideas in IDEA_GROUPS:
        lines.append("%s = {" % group)
        for idea, _, _, settings in ideas:
            lines += ["\t%s = {" % idea] + ["\t\t" + s for s in settings]
            lines += ["\t\tai_chance = { factor = 1 }", "\t}"]
        lines.append("}")
    return "\n".join(lines) + "\n"


def csv_row(key, text):
    return ";".join([key] + [text] * LANGUAGE_COLUMNS + ["x"])


def localisation_file(countries):
    rows = ["#CODE;ENGLISH;FRENCH;GERMAN;POLISH;SPANISH;ITALIAN;SWEDISH;CZECH;HUNGARIAN;DUTCH;PORTUGESE;"
            "RUSSIAN;FINNISH;x"]
    for c in countries:
        rows += [csv_row(c.tag, c.name), csv_row(c.tag + "_ADJ", c.adjective)]
    for name, text, ruler, female, description, _ in GOVERNMENTS:
        rows += [csv_row(name, text), csv_row(name + "_ruler", ruler),
                 csv_row(name + "_ruler_female", female), csv_row(name + "_desc", description)]
    for group, text, ideas in IDEA_GROUPS:
        rows.append(csv_row(group, text))
        for idea, idea_text, description, _ in ideas:
            rows += [csv_row(idea, idea_text), csv_row(idea + "_desc", description)]
    rows += [csv_row(key, text) for key, text in COMMON_TEXTS]
    return "\r\n".join(rows) + "\r\n"


def write(folder, path, text):
    full = os.path.join(folder, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(text.encode("cp1252"))


# The brigade templates every generated country raises its forces from: name suffix, unit type, men or ships,
# picture, and whether it is a squadron.
STRESS_BRIGADES = [
    ("Infantry_Brigade", "infantry_brigade", 2500, "infantry", False),
    ("Militia_Brigade", "militia_brigade", 3000, "militia", False),
    ("Cavalry_Brigade", "hussar_brigade", 1500, "cavalry", False),
    ("Artillery_Brigade", "foot_artillery_brigade", 1200, "artillery", False),
    ("Fortress_Battalion", "fortress_battalion", 1000, "militia", False),
    ("Line_Squadron", "ship_of_the_line", 2, "ship_of_the_line", True),
    ("Frigate_Squadron", "heavy_frigate", 3, "frigate", True),
    ("Transport_Squadron", "troop_transport", 4, "transport", True),
]


def brigades_file(tag):
    lines = ["# Brigade templates of %s." % tag, "%s = {" % tag]
    for suffix, unit_type, count, picture, naval in STRESS_BRIGADES:
        lines += ["\t%s = {" % ("squadron" if naval else "brigade"), '\t\tname = "%s_%s"' % (tag, suffix),
                  "\t\ttype = %s" % unit_type, "\t\tcount = %d" % count, '\t\tpicture = "%s"' % picture, "\t}"]
    lines.append("}")
    return "\n".join(lines) + "\n"


def write_brigades(folder, countries):
    """The brigade templates of every generated country but the rebels."""
    for c in countries:
        if c.tag != "REB":
            write(folder, "common/brigades/%s.txt" % c.tag, brigades_file(c.tag))


def write_world(folder, countries):
    """Writes the countries and the governments and ideas they use below the folder."""
    write(folder, "common/countries.txt", countries_file(countries))
    for c in countries:
        write(folder, "common/" + c.file_name(), country_file(c))
    write(folder, "common/country_colors.txt", colors_file(countries))
    write(folder, "common/revolt_triggers.txt", revolt_file(countries))
    write(folder, "common/governments.txt", governments_file())
    write(folder, "common/ideas.txt", ideas_file())
    write(folder, "localisation/countries.csv", localisation_file(countries))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "data"))
    parser.add_argument("--stress", type=int, metavar="COUNT", help="write COUNT generated countries")
    parser.add_argument("--seed", type=int, default=1805)
    args = parser.parse_args(argv)
    if args.stress is not None:
        if not 1 <= args.stress <= 26 * 26:
            parser.error("COUNT must lie between 1 and 676")
        countries = stress_countries(args.stress, args.seed)
        write_world(args.folder, countries)
        write_brigades(args.folder, countries)
    else:
        write_world(args.folder, sample_countries())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
