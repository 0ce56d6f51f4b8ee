#!/usr/bin/env python3
"""Prints what happened in a saved Talvora game, so that runs can be compared: the wars begun in each five-year span
since the game's start date, the rulers who came to a throne in play, each country's manpower against its maximum,
its armies (with the most of them in one province and their regiments each, on average and at most), and the loans
it holds past their expiry date.

Usage:
  tools/game_counts.py SAVE.vrn
"""
import argparse
import re
import sys
from collections import Counter

SPAN_YEARS = 5


def parse(text):
    """The save's data language as nested lists of (key, value) pairs; a block's value is its own list, a list of
    bare values (as "{ 1 2 }") a list of strings."""
    tokens = re.findall(r'"[^"]*"|[{}=]|[^\s{}="]+', text)
    position = 0

    def block():
        nonlocal position
        pairs = []
        while position < len(tokens) and tokens[position] != "}":
            key = tokens[position]
            position += 1
            if position < len(tokens) and tokens[position] == "=":
                position += 1
                if tokens[position] == "{":
                    position += 1
                    value = block()
                    position += 1
                else:
                    value = tokens[position].strip('"')
                    position += 1
                pairs.append((key, value))
            elif key == "{":
                value = block()
                position += 1
                pairs.append(("", value))
            else:
                pairs.append(("", key.strip('"')))
        return pairs

    return block()


def values(pairs, key):
    return [value for name, value in pairs if name == key]


def first(pairs, key, default=None):
    found = values(pairs, key)
    return found[0] if found else default


def date_of(text):
    """(year, month, day) of a date text "Y.M.D" or "Y.M.D.H"."""
    parts = [int(part) for part in text.split(".")[:3]]
    return tuple(parts + [1] * (3 - len(parts)))


def is_date(key):
    return re.fullmatch(r"-?\d+\.\d+\.\d+(\.\d+)?", key) is not None


def war_start(war):
    dates = [date_of(key) for key, value in first(war, "history", []) if is_date(key) and isinstance(value, list)]
    return min(dates) if dates else None


def rulers_in_play(country, start):
    names = []
    for key, value in first(country, "history", []):
        if is_date(key) and date_of(key) >= start and isinstance(value, list):
            names += [(key, first(monarch, "name", "?")) for monarch in values(value, "monarch")]
    return names


def army_figures(armies):
    """(most armies in one province, mean regiments per army, most regiments in one army); a regiment is a block
    of the army that names its template."""
    if not armies:
        return 0, 0.0, 0
    provinces = Counter(first(army, "location") for army in armies)
    sizes = [sum(1 for _, value in army if isinstance(value, list) and first(value, "template") is not None)
             for army in armies]
    return max(provinces.values()), sum(sizes) / len(sizes), max(sizes)


def number(text):
    return float(text) if text is not None else 0.0


def report(save):
    now = date_of(first(save, "date"))
    start = date_of(first(save, "start_date"))
    wars = [(war_start(war), first(war, "name", "?")) for key in ("active_war", "previous_war")
            for war in values(save, key)]
    print("Game from %d.%d.%d to %d.%d.%d" % (start + now))
    print("Wars begun: %d" % sum(1 for begun, _ in wars if begun is not None and begun >= start))
    for year in range(start[0], now[0] + 1, SPAN_YEARS):
        begun = [name for when, name in wars if when is not None and year <= when[0] < year + SPAN_YEARS]
        print("  %d-%d: %d %s" % (year, year + SPAN_YEARS - 1, len(begun), "; ".join(begun)))
    print("Country  rulers   manpower / maximum   armies  per province  regiments each (max)  loans past expiry")
    for tag, country in save:
        if not re.fullmatch(r"[A-Z]{3}", tag) or tag == "REB" or not isinstance(country, list):
            continue
        manpower = number(first(country, "manpower"))
        maximum = number(first(country, "max_manpower"))
        overdue = [loan for loan in values(country, "loan") if date_of(first(loan, "expiry_date", "9999.1.1")) < now]
        rulers = rulers_in_play(country, start)
        armies = values(country, "army")
        crowded, mean, largest = army_figures(armies)
        print("%-8s %6d  %9.0f / %-9.0f %6d  %12d  %9.2f (%3d)        %d" % (
            tag, len(rulers), manpower, maximum, len(armies), crowded, mean, largest, len(overdue)))
        for when, name in rulers:
            print("           %s %s" % (when.rsplit(".", 1)[0] if when.count(".") == 3 else when, name))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("save", help="a saved game (.vrn)")
    args = parser.parse_args()
    with open(args.save, encoding="cp1252") as file:
        report(parse(file.read()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
