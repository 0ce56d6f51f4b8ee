#!/usr/bin/env python3
"""Writes the history folder of a Talvora world: who owns, controls and claims each province, each country's
government, culture, capital and rulers, the agreements and coalitions between countries and the wars, at their
dates, so that both start dates of the world ("The Long Peace", 1700.1.1, and "The Straits War", 1805.3.4) find the
situation they are named for.

Usage:
  tools/make_history.py [data folder]            the sample world (default: data/)
  tools/make_history.py --stress folder          the stress world written by make_map and make_countries.py:
                                                 its countries share its land in blocks of neighbouring ids, and
                                                 each raises an army of its brigades in its capital

Files written below the folder:
  history/Provinces/<id> - <name>.txt, history/Countries/<TAG> - <name>.txt, history/Diplomacy/*.txt,
  history/Wars/*.txt, history/oob/<TAG>_<year>.txt (the armies and fleets of the sample world at each start date),
  and for the stress world history/oob/<TAG>.txt

The same arguments always give the same bytes.
"""
import argparse
import os
import shutil

# tag, file name, government, primary culture, accepted cultures, capital, the land it holds at the first start
# date (id ranges), the cultures of that land by range (the first fits the rest)
COUNTRIES = [
    ("FRA", "Frankmark", "absolute_monarchy", "frankish", ["marcher"], 307,
     [(188, 214), (277, 312)], [((188, 214), "marcher")]),
    ("GBR", "Brennish Crown", "constitutional_monarchy", "brennish", [], 130, [(130, 145)], []),
    ("VAL", "Valdoria", "feudal_monarchy", "valdorian", ["fellfolk"], 215,
     [(215, 242), (243, 260)], [((243, 260), "fellfolk")]),
    ("OST", "Ostmark", "absolute_monarchy", "ostmarkish", [], 17, [(17, 30), (50, 64)], []),
    ("SAR", "Sarrant Republic", "merchant_republic", "sarrantine", [], 65, [(65, 69)], []),
    ("KES", "Kessaly", "feudal_monarchy", "kessalian", ["amberfolk"], 31,
     [(31, 49)], [((41, 49), "amberfolk")]),
    ("TOR", "Torvane", "theocracy", "torvanese", [], 70, [(70, 81), (99, 114)], []),
    ("MIR", "Mirrow", "noble_republic", "mirrovian", ["saltfolk"], 115,
     [(82, 98), (115, 129)], [((82, 98), "saltfolk")]),
    ("HAL", "Halvrenn", "constitutional_monarchy", "halvrenner", [], 1, [(1, 16)], []),
    ("DUN", "Dunmoor", "feudal_monarchy", "dunmoorish", [], 146, [(146, 157)], []),
    ("CAS", "Castellane", "absolute_monarchy", "castellan", [], 158, [(158, 187)], []),
    ("NAR", "Narrowmarch", "feudal_monarchy", "fellfolk", [], 276, [(276, 276)], []),
]

# The uncolonised fells between Valdoria and Narrowmarch: land without an owner.
WILDERNESS = [((261, 275), "fellfolk")]

# Rulers: tag -> (date, name, DIP, ADM, MIL, female) in date order.
RULERS = {
    "FRA": [("1688.5.2", "Louvain III", 5, 6, 4, False), ("1741.9.14", "Aimeric I", 4, 5, 6, False),
            ("1789.11.3", "Louvain V", 6, 7, 8, False)],
    "GBR": [("1694.2.20", "Edwina II", 6, 5, 3, True), ("1738.6.1", "Harold IV", 5, 6, 4, False),
            ("1795.4.9", "Edmund VI", 7, 6, 5, False)],
    "VAL": [("1690.8.30", "Ruy de Valdor", 4, 4, 5, False), ("1779.1.12", "Isabeau", 5, 6, 4, True)],
    "OST": [("1685.3.3", "Konrad II", 3, 5, 6, False), ("1772.7.19", "Ottmar III", 5, 5, 7, False)],
    "SAR": [("1698.4.1", "Ansaldo Vere", 7, 6, 3, False), ("1801.4.1", "Marta Coll", 8, 6, 3, True)],
    "KES": [("1692.10.5", "Ivar the Elder", 4, 5, 5, False), ("1776.2.2", "Ivar IV", 5, 4, 6, False)],
    "TOR": [("1697.12.24", "Amaury", 6, 6, 3, False), ("1799.12.24", "Sancha", 7, 5, 3, True)],
    "MIR": [("1696.6.6", "Aldis", 5, 6, 5, False), ("1802.6.6", "Corvin", 6, 6, 6, False)],
    "HAL": [("1689.1.30", "Halvard VII", 5, 5, 5, False), ("1781.5.5", "Renna II", 6, 7, 4, True)],
    "DUN": [("1680.9.9", "Duncan Moor", 3, 4, 5, False), ("1770.11.11", "Fergal Moor", 4, 5, 6, False)],
    "CAS": [("1693.7.7", "Alfonso IX", 4, 6, 5, False), ("1786.3.3", "Juana II", 6, 6, 5, True)],
    "NAR": [("1684.4.4", "Tobin", 3, 3, 4, False), ("1790.4.4", "Elswyth", 4, 4, 4, True)],
}

# The successors the history dates between and after the rulers above, by country, taken in turn: (name, DIP, ADM,
# MIL, female). A ruler reigns REIGN_YEARS in turn (shifted by the country's place in COUNTRIES) until the next ruler
# above is near; the last reigns on up to the game's end. No successor comes in the last years before a start date,
# whose rulers are those above. The republics elect their heads in play instead.
SUCCESSORS = {
    "FRA": [("Thibault I", 4, 5, 5, False), ("Renaud II", 5, 4, 6, False), ("Margery", 6, 6, 4, True),
            ("Thibault II", 3, 5, 7, False), ("Renaud III", 5, 5, 5, False), ("Bertrand I", 6, 5, 6, False)],
    "GBR": [("Aelfric III", 5, 5, 4, False), ("Wynne", 6, 4, 4, True), ("Oswin II", 4, 6, 5, False),
            ("Godric V", 5, 5, 6, False), ("Hilde", 7, 5, 4, True), ("Oswin III", 4, 5, 5, False)],
    "VAL": [("Teodor de Valdor", 5, 4, 4, False), ("Ines", 4, 5, 5, True), ("Alvar de Valdor", 3, 5, 6, False),
            ("Mencia", 6, 5, 4, True), ("Teodor II", 5, 6, 5, False), ("Ruy II", 4, 4, 6, False)],
    "OST": [("Albrecht I", 4, 6, 5, False), ("Siegmund III", 3, 4, 7, False), ("Wendel I", 5, 5, 5, False),
            ("Gisela", 6, 6, 3, True), ("Albrecht II", 4, 5, 6, False), ("Siegmund IV", 5, 5, 5, False)],
    "KES": [("Aslak I", 4, 4, 6, False), ("Ingrid", 5, 5, 4, True), ("Aslak II", 3, 5, 6, False),
            ("Torvald I", 5, 4, 5, False), ("Ivar V", 6, 5, 5, False), ("Sigrun", 5, 6, 4, True)],
    "TOR": [("Bastian", 5, 6, 4, False), ("Odile", 7, 5, 3, True),
            ("Gervase", 6, 6, 4, False), ("Ansel", 5, 7, 3, False)],
    "HAL": [("Halvard VIII", 4, 5, 6, False), ("Sigrid", 6, 5, 4, True), ("Eirik III", 5, 6, 5, False),
            ("Halvard IX", 5, 4, 6, False), ("Astrid", 6, 6, 4, True), ("Eirik IV", 4, 5, 5, False)],
    "DUN": [("Angus Moor", 4, 4, 6, False), ("Moira Moor", 5, 5, 4, True), ("Kenneth Moor", 3, 5, 6, False),
            ("Angus Moor II", 4, 5, 5, False), ("Ailsa Moor", 5, 4, 5, True), ("Ewan Moor", 4, 6, 4, False)],
    "CAS": [("Sancho IV", 4, 5, 6, False), ("Urraca", 6, 5, 4, True), ("Fernan III", 5, 6, 5, False),
            ("Sancho V", 4, 4, 7, False), ("Berenguela", 6, 6, 4, True), ("Fernan IV", 5, 5, 5, False)],
    "NAR": [("Aldric", 3, 4, 4, False), ("Wenna", 4, 3, 4, True), ("Cedric", 3, 3, 5, False),
            ("Aldric II", 4, 4, 4, False), ("Idony", 4, 4, 3, True), ("Hamon", 3, 4, 4, False)],
}
REIGN_YEARS = [17, 23, 12, 28, 19, 14, 25, 21, 9, 16, 11, 26]
# A successor is dated no nearer than this to the next ruler of RULERS.
REIGN_MARGIN_YEARS = 5
# The history's rulers reign up to the game's end.
END_YEAR = 1850
# The years of the start dates.
START_YEARS = [1700, 1805]

# Land that changes hands between the start dates: province, date, new owner, the old owner's core goes at this date.
CESSIONS = [
    (240, "1760.6.1", "FRA", "VAL", "1790.1.1"),
    (241, "1760.6.1", "FRA", "VAL", "1790.1.1"),
    (242, "1760.6.1", "FRA", "VAL", "1790.1.1"),
    (261, "1768.3.20", "VAL", None, None),
    (262, "1768.3.20", "VAL", None, None),
]

# Old claims along the borders, held at both start dates: province, the country whose core it also is. Each
# province lies on the border of its owner with the claimant, so that the claimant may fight for it.
CLAIMS = [
    (23, "HAL"), (26, "HAL"),
    (4, "VAL"), (276, "VAL"),
    (255, "HAL"),
    (18, "KES"), (25, "KES"),
    (75, "CAS"), (80, "CAS"),
    (176, "TOR"),
    (74, "MIR"), (105, "MIR"),
    (100, "DUN"), (82, "DUN"),
]

# Provinces held by an enemy at the second start date: province, date, controller.
OCCUPATIONS = [(300, "1805.2.28", "GBR"), (131, "1805.3.1", "FRA")]

# Harbours: the ports that can build and refit ships, by country, its chief naval base first. Each lies on a coast of
# the sample map that the country holds at both start dates and faces open sea.
HARBOURS = {
    "GBR": [130, 142, 134, 145],
    "FRA": [307, 302, 285],
    "OST": [30, 64],
    "SAR": [65],
    "KES": [49],
    "TOR": [102],
    "MIR": [115, 122],
    "HAL": [14],
    "DUN": [146, 153],
}

# The fleets each start date finds in port: start date, then by country its navies as (name, home port, squadrons of
# (brigade template, ships)). The Brennish Crown keeps the strongest navy; every country with a coast keeps line
# ships and transports in its harbours.
FLEETS = [
    ("1700.1.1", {
        "GBR": [("Home Fleet", 130, [("GBR_Line_Squadron", 6)]),
                ("Narrows Squadron", 142, [("GBR_Line_Squadron", 3)]),
                ("Brennish Transports", 130, [("GBR_Transport_Squadron", 3)])],
        "FRA": [("Western Fleet", 307, [("FRA_Line_Squadron", 4)]),
                ("Narrows Flotilla", 302, [("FRA_Line_Squadron", 2), ("FRA_Transport_Squadron", 2)])],
        "OST": [("Ostmark Squadron", 30, [("OST_Line_Squadron", 1), ("OST_Transport_Squadron", 2)])],
        "SAR": [("Fleet of the Republic", 65, [("SAR_Line_Squadron", 1), ("SAR_Frigate_Squadron", 2),
                                               ("SAR_Transport_Squadron", 2)])],
        "KES": [("Kessalian Squadron", 49, [("KES_Line_Squadron", 1), ("KES_Transport_Squadron", 1)])],
        "TOR": [("Squadron of the Faith", 102, [("TOR_Line_Squadron", 1), ("TOR_Transport_Squadron", 1)])],
        "MIR": [("Mirrowan Fleet", 115, [("MIR_Line_Squadron", 2), ("MIR_Transport_Squadron", 2)])],
        "HAL": [("Halvrenn Squadron", 14, [("HAL_Line_Squadron", 1), ("HAL_Transport_Squadron", 1)])],
        "DUN": [("Dunmoor Squadron", 146, [("DUN_Line_Squadron", 1), ("DUN_Frigate_Squadron", 1),
                                           ("DUN_Transport_Squadron", 1)])],
    }),
    ("1805.1.1", {
        "GBR": [("Home Fleet", 130, [("GBR_First_Rates_1805", 5), ("GBR_Frigates_1805", 2)]),
                ("Narrows Squadron", 142, [("GBR_First_Rates_1805", 3), ("GBR_Frigates_1805", 2)]),
                ("Brennish Transports", 130, [("GBR_Transport_Squadron", 3)])],
        "FRA": [("Western Fleet", 307, [("FRA_Ships_of_the_Line_1805", 2)]),
                ("Narrows Flotilla", 302, [("FRA_Transport_Squadron", 3)])],
        "OST": [("Ostmark Squadron", 30, [("OST_Line_Squadron", 1), ("OST_Transport_Squadron", 2)])],
        "SAR": [("Fleet of the Republic", 65, [("SAR_Line_Squadron", 1), ("SAR_Frigate_Squadron", 2),
                                               ("SAR_Transport_Squadron", 2)])],
        "KES": [("Kessalian Squadron", 49, [("KES_Line_Squadron", 1), ("KES_Transport_Squadron", 2)])],
        "TOR": [("Squadron of the Faith", 102, [("TOR_Line_Squadron", 1), ("TOR_Transport_Squadron", 2)])],
        "MIR": [("Mirrowan Fleet", 115, [("MIR_Line_Squadron", 2), ("MIR_Transport_Squadron", 2)])],
        "HAL": [("Halvrenn Squadron", 14, [("HAL_Line_Squadron", 1), ("HAL_Transport_Squadron", 2)])],
        "DUN": [("Dunmoor Squadron", 146, [("DUN_Line_Squadron", 2), ("DUN_Frigate_Squadron", 2),
                                           ("DUN_Transport_Squadron", 2)])],
    }),
]
# The armies each start date finds in the country's capital: start date, then by country its armies as (name,
# regiments of (brigade template, count)). Every country keeps an army at home; Frankmark, the great land power of the
# west, keeps the largest, and the Brennish Crown, an island realm, relies on its fleet.
ARMIES = [
    ("1700.1.1", {
        "FRA": [("Royal Army of Frankmark", [("FRA_Infantry_Brigade", 4), ("FRA_Cavalry_Brigade", 2),
                                             ("FRA_Artillery_Brigade", 1)])],
        "GBR": [("Brennish Army", [("GBR_Infantry_Brigade", 2), ("GBR_Cavalry_Brigade", 1)])],
        "VAL": [("Army of Valdoria", [("VAL_Infantry_Brigade", 3), ("VAL_Cavalry_Brigade", 1),
                                      ("VAL_Artillery_Brigade", 1)])],
        "OST": [("Ostmark Army", [("OST_Infantry_Brigade", 3), ("OST_Cavalry_Brigade", 1), ("OST_Artillery_Brigade", 1)])],
        "SAR": [("Army of the Republic", [("SAR_Infantry_Brigade", 1), ("SAR_Militia_Brigade", 1)])],
        "KES": [("Kessalian Army", [("KES_Infantry_Brigade", 2), ("KES_Cavalry_Brigade", 1)])],
        "TOR": [("Army of the Faith", [("TOR_Infantry_Brigade", 2), ("TOR_Cavalry_Brigade", 1)])],
        "MIR": [("Mirrowan Army", [("MIR_Infantry_Brigade", 2), ("MIR_Cavalry_Brigade", 1)])],
        "HAL": [("Halvrenn Army", [("HAL_Infantry_Brigade", 2), ("HAL_Cavalry_Brigade", 1)])],
        "DUN": [("Dunmoor Levy", [("DUN_Infantry_Brigade", 1), ("DUN_Cavalry_Brigade", 1)])],
        "CAS": [("Army of Castellane", [("CAS_Infantry_Brigade", 3), ("CAS_Cavalry_Brigade", 1),
                                        ("CAS_Artillery_Brigade", 1)])],
        "NAR": [("Narrowmarch Guard", [("NAR_Militia_Brigade", 1)])],
    }),
    ("1805.1.1", {
        "FRA": [("Grande Armee", [("FRA_Line_Infantry_Brigade_1805", 4), ("FRA_Imperial_Guard_1805", 1),
                                  ("FRA_Cuirassiers_1805", 2), ("FRA_Grand_Battery_1805", 1)])],
        "GBR": [("Brennish Army", [("GBR_Line_Infantry_Brigade_1805", 2), ("GBR_Rifles_Brigade_1805", 1),
                                   ("GBR_Dragoons_1805", 1)])],
        "VAL": [("Army of Valdoria", [("VAL_Infantry_Brigade", 4), ("VAL_Cavalry_Brigade", 1),
                                      ("VAL_Artillery_Brigade", 1)])],
        "OST": [("Ostmark Army", [("OST_Infantry_Brigade", 4), ("OST_Cavalry_Brigade", 1), ("OST_Artillery_Brigade", 1)])],
        "SAR": [("Army of the Republic", [("SAR_Infantry_Brigade", 2), ("SAR_Militia_Brigade", 1)])],
        "KES": [("Kessalian Army", [("KES_Infantry_Brigade", 3), ("KES_Cavalry_Brigade", 1)])],
        "TOR": [("Army of the Faith", [("TOR_Infantry_Brigade", 3), ("TOR_Cavalry_Brigade", 1)])],
        "MIR": [("Mirrowan Army", [("MIR_Infantry_Brigade", 3), ("MIR_Cavalry_Brigade", 1)])],
        "HAL": [("Halvrenn Army", [("HAL_Infantry_Brigade", 3), ("HAL_Cavalry_Brigade", 1)])],
        "DUN": [("Dunmoor Levy", [("DUN_Infantry_Brigade", 2), ("DUN_Cavalry_Brigade", 1)])],
        "CAS": [("Army of Castellane", [("CAS_Infantry_Brigade", 4), ("CAS_Cavalry_Brigade", 1),
                                        ("CAS_Artillery_Brigade", 1)])],
        "NAR": [("Narrowmarch Guard", [("NAR_Infantry_Brigade", 1), ("NAR_Militia_Brigade", 1)])],
    }),
]
# The flank an army's regiment stands on, by the end of its template's name: cavalry on the wings, by turns.
WING_TEMPLATES = ("_Cavalry_Brigade", "_Cuirassiers_1805", "_Dragoons_1805")

# Unit ids of the sample forces: a block of a thousand for each country (in the order of COUNTRIES), half for each
# start date; in each half the navies first, each followed by its ships, and from ARMY_ID_OFFSET the armies, each
# followed by its regiments.
FLEET_UNIT_ID_BASE = 100000
ARMY_ID_OFFSET = 250
# The id type of units.
UNIT_ID_TYPE = 41

DIPLOMACY = [
    ("vassals.txt", "# Overlords and their vassals.\n", [
        ("vassal", {"first": "GBR", "second": "DUN", "start_date": "1650.1.1", "end_date": "1771.4.12"}),
    ]),
    ("guarantees.txt", "# Guarantees of independence.\n", [
        ("guarantee", {"first": "GBR", "second": "NAR", "start_date": "1690.1.1"}),
        ("guarantee", {"first": "OST", "second": "KES", "start_date": "1699.6.1"}),
        ("guarantee", {"first": "FRA", "second": "SAR", "start_date": "1790.1.1"}),
    ]),
    ("relations.txt", "# How the courts regarded each other.\n", [
        ("relation", {"first": "FRA", "second": "CAS", "value": "150", "start_date": "1690.1.1"}),
        ("relation", {"first": "GBR", "second": "HAL", "value": "120", "start_date": "1690.1.1"}),
        ("relation", {"first": "FRA", "second": "GBR", "value": "-100", "start_date": "1790.1.1"}),
    ]),
    ("coalitions.txt", "# Leagues against a great power.\n", [
        ("coalition", {"target": "FRA", "leader": "GBR", "member": ["GBR", "HAL"], "start_date": "1804.6.1",
                       "end_date": "1815.1.1"}),
    ]),
]

WARS = [
    ("The Straits War.txt", "The Straits War", [
        ("1805.2.10", [("add_attacker", "FRA"), ("add_attacker", "CAS"), ("add_defender", "GBR"),
                       ("add_defender", "HAL")]),
        ("1805.2.24", [("add_attacker", "VAL")]),
        ("1811.9.1", [("rem_attacker", "VAL"), ("rem_attacker", "CAS"), ("rem_attacker", "FRA"),
                      ("rem_defender", "HAL"), ("rem_defender", "GBR")]),
    ]),
    ("The Fells War.txt", "The Fells War", [
        ("1766.5.1", [("add_attacker", "VAL"), ("add_defender", "NAR")]),
        ("1768.3.20", [("rem_attacker", "VAL"), ("rem_defender", "NAR")]),
    ]),
]


def write(folder, path, text):
    full = os.path.join(folder, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(text.encode("cp1252"))


def province_names(folder):
    names = {}
    with open(os.path.join(folder, "map", "definition.csv"), encoding="cp1252") as definitions:
        for line in definitions.read().splitlines()[1:]:
            fields = line.split(";")
            if len(fields) >= 5 and fields[0].isdigit():
                names[int(fields[0])] = fields[4]
    return names


def in_ranges(province, ranges):
    return any(low <= province <= high for low, high in ranges)


def province_values(province, capital):
    if capital:
        return 10, 4
    return 3 + (province * 7) % 6, 1 + (province * 5) % 3


def province_text(name, owner, culture, capital, dated, harbour=False, claimants=()):
    lines = ["# " + name]
    if owner is not None:
        base_tax, manpower = province_values(owner[1], capital)
        lines += ["owner = " + owner[0], "controller = " + owner[0], "add_core = " + owner[0]]
        lines += ["add_core = " + claimant for claimant in claimants]
        lines += [
                  "culture = " + culture, "base_tax = %d" % base_tax, "manpower = %d" % manpower, "city = yes"]
        if capital:
            lines.append("fort_palisade = yes")
        if harbour:
            lines.append("harbour = yes")
    else:
        lines.append("culture = " + culture)
    for date, statements in dated:
        lines.append("%s = {" % date)
        lines += ["\t" + statement for statement in statements]
        lines.append("}")
    return "\n".join(lines) + "\n"


def date_key(date):
    return tuple(int(part) for part in date.split("."))


def country_text(name, government, culture, accepted, capital, rulers, orders_of_battle=()):
    """The country's history; orders_of_battle are (date, file name) of the forces it raises from that date."""
    lines = ["# " + name, "government = " + government, "primary_culture = " + culture]
    lines += ["add_accepted_culture = " + other for other in accepted]
    lines.append("capital = %d" % capital)
    dated = [(date_key(ruler[0]), 0, ruler) for ruler in rulers]
    dated += [(date_key(date), 1, (date, oob)) for date, oob in orders_of_battle]
    for _, kind, entry in sorted(dated):
        lines.append("%s = {" % entry[0])
        if kind == 1:
            lines.append('\toob = "%s"' % entry[1])
            lines.append("}")
            continue
        _, ruler, dip, adm, mil, female = entry
        lines.append("\tmonarch = {")
        lines.append('\t\tname = "%s"' % ruler)
        lines += ["\t\tDIP = %d" % dip, "\t\tADM = %d" % adm, "\t\tMIL = %d" % mil]
        if female:
            lines.append("\t\tfemale = yes")
        lines.append("\t}")
        lines.append("}")
    return "\n".join(lines) + "\n"


def succession(number, tag):
    """The rulers of RULERS with the successors dated between and after them, in date order."""
    rulers = RULERS[tag]
    successors = iter(SUCCESSORS.get(tag, []))
    reigns = 0
    dated = []
    for place, ruler in enumerate(rulers):
        dated.append(ruler)
        year = date_key(ruler[0])[0]
        until = date_key(rulers[place + 1][0])[0] - REIGN_MARGIN_YEARS if place + 1 < len(rulers) else END_YEAR
        while True:
            year += REIGN_YEARS[(number + reigns) % len(REIGN_YEARS)]
            reigns += 1
            for start in START_YEARS:
                if start - REIGN_MARGIN_YEARS < year <= start:
                    year += REIGN_MARGIN_YEARS
            successor = next(successors, None) if year < until else None
            if successor is None:
                break
            dated.append(("%d.%d.%d" % (year, 1 + (number + reigns) % 12, 1 + (7 * reigns + number) % 28),)
                         + successor)
    return dated


def army_lines(tag, capital, armies, first_id):
    """The armies of a sample-world country at a start date in its capital, infantry and guns in the centre."""
    next_id = first_id
    lines = []
    wing = 0
    for name, regiments in armies:
        lines += ["army = {", "\tid = { id = %d type = %d }" % (next_id, UNIT_ID_TYPE), '\tname = "%s"' % name,
                  "\tlocation = %d" % capital]
        next_id += 1
        for template, count in regiments:
            for _ in range(count):
                flank = "center"
                if template.endswith(WING_TEMPLATES):
                    flank = ("left", "right")[wing % 2]
                    wing += 1
                lines.append('\t%s = { id = { id = %d type = %d } country = "%s" template = "%s" strength = 1 }'
                             % (flank, next_id, UNIT_ID_TYPE, tag, template))
                next_id += 1
        lines.append("}")
    return lines


def forces_text(tag, date, capital, armies, navies, first_id):
    """The order of battle of a sample-world country at a start date: its armies in the capital, its navies in their
    home ports."""
    lines = ["# The forces of %s from %s." % (tag, date)]
    lines += army_lines(tag, capital, armies, first_id + ARMY_ID_OFFSET)
    lines += fleet_lines(tag, navies, first_id)
    return "\n".join(lines) + "\n"


def fleet_lines(tag, navies, first_id):
    next_id = first_id
    lines = []
    for name, port, squadrons in navies:
        lines += ["navy = {", "\tid = { id = %d type = %d }" % (next_id, UNIT_ID_TYPE), '\tname = "%s"' % name,
                  "\tlocation = %d" % port]
        next_id += 1
        for template, ships in squadrons:
            for _ in range(ships):
                lines.append('\tsquadron = { id = { id = %d type = %d } country = "%s" template = "%s" strength = 1 }'
                             % (next_id, UNIT_ID_TYPE, tag, template))
                next_id += 1
        lines.append("}")
    return lines


def block_text(key, values):
    lines = [key + " = {"]
    for name, value in values.items():
        for item in value if isinstance(value, list) else [value]:
            lines.append("\t%s = %s" % (name, item))
    lines.append("}")
    return "\n".join(lines) + "\n"


def war_text(name, events):
    lines = ['name = "%s"' % name]
    for date, statements in events:
        lines.append("%s = {" % date)
        lines += ["\t%s = %s" % statement for statement in statements]
        lines.append("}")
    return "\n".join(lines) + "\n"


def write_sample(folder):
    names = province_names(folder)
    history = os.path.join(folder, "history")
    shutil.rmtree(history, ignore_errors=True)
    holders = {}
    for tag, _, _, culture, _, capital, ranges, cultures in COUNTRIES:
        for low, high in ranges:
            for province in range(low, high + 1):
                local = next((c for r, c in cultures if in_ranges(province, [r])), culture)
                holders[province] = (tag, local, province == capital)
    dated = {}
    for province, date, owner, old, core_lost in CESSIONS:
        dated.setdefault(province, []).append(
            (date, ["owner = " + owner, "controller = " + owner, "add_core = " + owner]))
        if core_lost:
            dated[province].append((core_lost, ["remove_core = " + old]))
    for province, date, controller in OCCUPATIONS:
        dated.setdefault(province, []).append((date, ["controller = " + controller]))
    for province in sorted(set(holders) | set(p for r, _ in WILDERNESS for p in range(r[0], r[1] + 1))):
        if province in holders:
            tag, culture, capital = holders[province]
            harbour = province in HARBOURS.get(tag, [])
            claimants = [claimant for claimed, claimant in CLAIMS if claimed == province]
            text = province_text(names[province], (tag, province), culture, capital, sorted(dated.get(province, [])),
                                 harbour, claimants)
        else:
            culture = next(c for r, c in WILDERNESS if in_ranges(province, [r]))
            text = province_text(names[province], None, culture, False, sorted(dated.get(province, [])))
        write(history, "Provinces/%d - %s.txt" % (province, names[province]), text)
    for number, (tag, name, government, culture, accepted, capital, _, _) in enumerate(COUNTRIES):
        orders_of_battle = []
        for half, ((date, armies), (_, fleets)) in enumerate(zip(ARMIES, FLEETS)):
            oob = "%s_%s.txt" % (tag, date.split(".")[0])
            orders_of_battle.append((date, oob))
            write(history, "oob/" + oob, forces_text(tag, date, capital, armies[tag], fleets.get(tag, []),
                                                     FLEET_UNIT_ID_BASE + number * 1000 + half * 500))
        write(history, "Countries/%s - %s.txt" % (tag, name),
              country_text(name, government, culture, accepted, capital, succession(number, tag), orders_of_battle))
    write(history, "Countries/REB - Rebels.txt", "# The rebels keep no history of their own.\nprestige = 0\n")
    for file_name, comment, blocks in DIPLOMACY:
        write(history, "Diplomacy/" + file_name, comment + "".join(block_text(k, v) for k, v in blocks))
    for file_name, name, events in WARS:
        write(history, "Wars/" + file_name, war_text(name, events))


# The starting army of a stress-world country: flank, brigade template (tools/make_countries.py --stress) and count.
STRESS_ARMY = [("center", "Infantry_Brigade", 2), ("left", "Cavalry_Brigade", 1), ("right", "Artillery_Brigade", 1)]
# Unit ids of the starting armies: a block of ten for each country, the army first, then its regiments.
STRESS_UNIT_ID_BASE = 500000


def army_text(tag, number, capital):
    """The order of battle of a stress-world country: one army of a few regiments in its capital."""
    next_id = STRESS_UNIT_ID_BASE + number * 10

    def id_text(value):
        return "{ id = %d type = %d }" % (value, UNIT_ID_TYPE)

    lines = ["# The starting forces of %s." % tag, "army = {", "\tid = " + id_text(next_id),
             '\tname = "Army of %s"' % tag, "\tlocation = %d" % capital]
    for flank, brigade, count in STRESS_ARMY:
        for _ in range(count):
            next_id += 1
            lines.append('\t%s = { id = %s country = "%s" template = "%s_%s" strength = 1 }'
                         % (flank, id_text(next_id), tag, tag, brigade))
    lines.append("}")
    return "\n".join(lines) + "\n"


def stress_tags(folder):
    tags = []
    with open(os.path.join(folder, "common", "countries.txt"), encoding="cp1252") as countries:
        for line in countries:
            key = line.split("=")[0].strip()
            if len(key) == 3 and key.isalpha() and key.isupper() and key != "REB":
                tags.append(key)
    return tags


def write_stress(folder):
    """The land of the stress world (the ids that have no sea name) in blocks of neighbouring ids, one a country."""
    names = province_names(folder)
    tags = stress_tags(folder)
    history = os.path.join(folder, "history")
    shutil.rmtree(history, ignore_errors=True)
    with open(os.path.join(folder, "map", "default.map"), encoding="cp1252") as default_map:
        text = default_map.read()
    sea = set()
    if "sea_starts" in text:
        block = text.split("sea_starts", 1)[1].split("{", 1)[1].split("}", 1)[0]
        sea = {int(word) for word in block.split() if word.isdigit()}
    land = [p for p in sorted(names) if p not in sea]
    share = max(1, len(land) // len(tags))
    cultures = ["frankish", "brennish", "valdorian", "ostmarkish", "kessalian", "torvanese", "mirrovian", "halvrenner"]
    for number, tag in enumerate(tags):
        owned = land[number * share:(number + 1) * share]
        culture = cultures[number % len(cultures)]
        for province in owned:
            write(history, "Provinces/%d - %s.txt" % (province, names[province]),
                  province_text(names[province], (tag, province), culture, province == owned[0], []))
        capital = owned[0] if owned else 0
        text = country_text(tag, "feudal_monarchy", culture, [], capital,
                            [("1690.1.1", "Ruler of " + tag, 4, 4, 4, False)])
        if owned:
            text += 'oob = "%s.txt"\n' % tag
            write(history, "oob/%s.txt" % tag, army_text(tag, number, capital))
        write(history, "Countries/%s.txt" % tag, text)
    write(history, "Countries/REB.txt", "prestige = 0\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--stress", action="store_true", help="write the stress world's history")
    parser.add_argument("folder", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "data"))
    args = parser.parse_args()
    if args.stress:
        write_stress(args.folder)
    else:
        write_sample(args.folder)


if __name__ == "__main__":
    main()
