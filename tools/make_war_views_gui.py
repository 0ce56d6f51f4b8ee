#!/usr/bin/env python3
"""Writes data/interface/combatview.gui: the battle, naval combat and siege views, the end-of-combat reports
and the entries they place at run time. The side panels repeat per side and per flank, so they are written
from tables here. Usage: make_war_views_gui.py <output file>"""
import sys

FLANKS = [("left", 0), ("center", 62), ("right", 124)]
LAND_TYPES = ["guard", "infantry", "militia", "irregular", "cavalry", "artillery", "supply"]


class Gui:
    def __init__(self):
        self.lines = []
        self.depth = 1

    def put(self, text):
        self.lines.append("\t" * self.depth + text)

    def open(self, kind, name, x=None, y=None, **keys):
        self.put(kind + " = {")
        self.depth += 1
        self.put('name = "%s"' % name)
        if x is not None:
            self.put("position = { x = %d y = %d }" % (x, y))
        for key, value in keys.items():
            self.put("%s = %s" % (key, value))

    def close(self):
        self.depth -= 1
        self.put("}")

    def element(self, kind, name, x, y, **keys):
        self.open(kind, name, x, y, **keys)
        self.close()

    def icon(self, name, x, y, sprite, frame=None):
        keys = {"spriteType": '"%s"' % sprite}
        if frame is not None:
            keys["frame"] = frame
        self.element("iconType", name, x, y, **keys)

    def button(self, name, x, y, sprite):
        self.element("guiButtonType", name, x, y, quadTextureSprite='"%s"' % sprite)

    def text(self, name, x, y, width, text="", font="Arial12", align="left", height=16):
        self.element("textBoxType", name, x, y, font='"%s"' % font, text='"%s"' % text, maxWidth=width,
                     maxHeight=height, format=align)

    def text_button(self, name, x, y, sprite, text):
        self.element("guiButtonType", name, x, y, quadTextureSprite='"%s"' % sprite, buttonText='"%s"' % text,
                     buttonFont='"Arial12"', format="centre")

    def position(self, name, x, y):
        self.element("positionType", name, x, y)

    def window(self, name, x, y, width, height, background=None):
        self.open("windowType", name, x, y)
        self.put("size = { x = %d y = %d }" % (width, height))
        if background:
            self.put('background = "%s_background"' % name)
            self.button(name + "_background", 0, 0, background)


def land_panel(gui, name, x):
    gui.window(name, x, 34, 196, 290)
    gui.button("shield", 4, 2, "GFX_province_shield")
    gui.button("army_leader_portrait", 40, 2, "GFX_combat_portrait")
    gui.text("army_name", 76, 4, 116)
    gui.text("stacks_amount", 76, 20, 40)
    for index, kind in enumerate(LAND_TYPES):
        gui.icon(kind, 4 + index * 27, 44, "GFX_combat_unit_types", index + 1)
        gui.text(kind + "_total", 2 + index * 27, 62, 27, align="centre")
    gui.text("units_total", 120, 20, 72, align="right")
    for flank, left in FLANKS:
        at = 4 + left
        gui.button(flank + "_portrait", at, 84, "GFX_combat_portrait")
        gui.button(flank + "_shield", at + 34, 84, "GFX_province_shield")
        gui.icon(flank + "_tactic", at + 34, 116, "GFX_combat_tactics")
        gui.icon(flank + "_event", at + 34, 134, "GFX_combat_events")
        gui.icon(flank + "_retreat", at + 2, 152, "GFX_combat_flank_retreat")
        gui.icon(flank + "_flank_destroyed", at + 12, 96, "GFX_combat_flank_destroyed")
        gui.icon(flank + "_morale", at, 172, "GFX_province_progress")
        for phase in ("bombard", "fire", "pursue"):
            gui.icon(flank + "_" + phase, at + 18, 152, "GFX_combat_" + phase)
        gui.text(flank + "_strength", at, 182, 56, align="centre")
        gui.text(flank + "_leader_attackbonus", at, 198, 56, align="centre")
        gui.text(flank + "_leader_defensebonus", at, 212, 56, align="centre")
        gui.icon("reserve_indicator_" + flank, at + 20, 230, "GFX_combat_reserve_indicator")
        gui.icon("reserve_arrow_" + flank, at + 36, 230, "GFX_combat_reserve_arrow")
    gui.text("reserve_strength", 4, 246, 60)
    gui.icon("reserve_morale", 70, 250, "GFX_province_progress")
    gui.close()


# The views open below the menubar and the top bar, which cover the screen's top 112 pixels, and below the row of
# alerts, which takes the 44 pixels from there; they stand right of the unit and province panels and of the panel of
# a single army or navy, which fill the left 510 pixels.
VIEW_TOP = 166
VIEW_LEFT = 512


def combat(gui):
    gui.window("combat", VIEW_LEFT, VIEW_TOP, 480, 330, "GFX_window_frame")
    gui.text("label_battlename", 120, 10, 240, font="vic_18", align="centre")
    gui.icon("combat_terrain", 208, 60, "GFX_combatterrain_plains")
    gui.icon("combat_terrain_frame", 206, 58, "GFX_combatterrain_frame")
    gui.icon("combat_may_retreat", 232, 100, "GFX_combat_may_retreat")
    land_panel(gui, "attacker", 8)
    land_panel(gui, "defender", 276)
    gui.close()
    gui.window("combat_modifier", 0, 0, 18, 18)
    gui.icon("modifier_icon", 0, 0, "GFX_combat_modifiers")
    gui.close()
    gui.position("combat_modifier_attacker", 4, 266)
    gui.position("combat_modifier_defender", 4, 266)
    gui.position("combat_modifier_width", 180, 0)
    gui.position("combat_modifier_offset", 18, 18)


def siege_side(gui, side, x):
    gui.button(side + "_shield", x, 40, "GFX_province_shield")
    gui.button(side + "_portrait", x + 36, 40, "GFX_combat_portrait")
    gui.text(side + "_leader_name", x, 76, 120)
    gui.text(side + "_attrition", x, 94, 60)
    gui.icon(side + "_morale_small", x + 64, 98, "GFX_province_progress")
    for row, (kind, frame) in enumerate([("artillery", 6), ("manpower", 2), ("horses", 5)]):
        gui.icon(side + "_" + kind + "_icon", x, 118 + row * 20, "GFX_combat_unit_types", frame)
        gui.text(side + "_" + kind + "_value", x + 20, 118 + row * 20, 80)


def siege(gui):
    gui.window("siege", VIEW_LEFT, VIEW_TOP, 320, 236, "GFX_window_frame")
    gui.text("siegeview_title", 40, 14, 240, font="vic_18", align="centre", height=22)
    gui.button("closebutton", 288, 14, "GFX_close_button")
    siege_side(gui, "attacker", 14)
    siege_side(gui, "defender", 206)
    gui.icon("siege_town", 144, 44, "GFX_siege_town")
    gui.icon("has_breach", 152, 80, "GFX_siege_breach")
    gui.text("fort_level_value", 136, 98, 48, align="centre")
    for row, kind in enumerate(["fort", "depot", "port"]):
        gui.button("defender_" + kind + "_icon", 152, 118 + row * 20, "GFX_siege_" + kind)
    gui.text_button("assault_button", 96, 192, "GFX_button_strip", "ASSAULT_BUTTON")
    gui.close()


def naval_panel(gui, name, x):
    gui.window(name, x, 34, 200, 150)
    gui.button("shield", 4, 2, "GFX_province_shield")
    gui.button("leader_portrait", 40, 2, "GFX_combat_portrait")
    gui.text("leader_name", 76, 4, 120)
    gui.text("position_info", 76, 22, 120)
    gui.text("morale_label", 4, 40, 60)
    gui.icon("morale", 64, 44, "GFX_province_progress")
    for row in range(4):
        gui.icon("unit_type_%d_icon" % (row + 1), 4 + row * 36, 62, "GFX_ship_types", [1, 3, 6, 9][row])
        gui.text("unit_type_%d_value" % (row + 1), row * 36, 80, 36, align="centre")
    gui.close()


def naval_combat(gui):
    gui.window("naval_combat", VIEW_LEFT, VIEW_TOP, 480, 330, "GFX_window_frame")
    gui.text("label_battlename", 120, 10, 240, font="vic_18", align="centre")
    gui.icon("phase_icon", 224, 40, "GFX_naval_phase")
    gui.icon("combat_may_retreat", 232, 80, "GFX_combat_may_retreat")
    naval_panel(gui, "attacker", 8)
    naval_panel(gui, "defender", 272)
    gui.window("naval", 0, 150, 480, 176)
    for name, x in (("left_side", 8), ("right_side", 244)):
        gui.element("listboxType", name, x, 0, size="{ x = 228 y = 166 }", borderSize="{ x = 0 y = 0 }",
                    scrollbarType='"Scroll2"')
    gui.close()
    gui.close()
    gui.position("naval_combat_modifier_attacker", 130, 40)
    gui.position("naval_combat_modifier_defender", 130, 40)
    gui.position("naval_combat_modifier_width", 54, 0)
    gui.position("naval_combat_modifier_offset", 18, 18)
    gui.window("ship_unit", 0, 0, 210, 18)
    gui.icon("navy_icon", 0, 1, "GFX_ship_types")
    gui.text("ship_name", 20, 1, 140)
    gui.text("ship_str", 160, 1, 48, align="right")
    gui.close()


LAND_ROWS = [0, 1, 4, 5, 3, 2, 6]


# The columns of the losses table: what each side brought, lost and kept.
LOSS_COLUMNS = ["COMBATEND_FIELDED", "COMBATEND_LOST", "COMBATEND_KEPT"]


def report_side(gui, prefix, number, x, rows, sprite, frames):
    for column, key in enumerate(["WarExhaustion", "Prestige", "ideapoints"]):
        gui.text("%s_text%d" % (key, number), x + column * 66, 98, 64, align="centre")
    for column, key in enumerate(LOSS_COLUMNS):
        gui.text("%s_column_%d" % (prefix, column + 1), x + 20 + column * 58, 116, 56, text=key, align="right")
    for row in range(len(rows)):
        y = 134 + row * 16
        gui.icon("%s_unit_type_%d_icon" % (prefix, row + 1), x, y, sprite, frames[row])
        for column in range(3):
            gui.text("%s_unit_type_%d_%d_text" % (prefix, row + 1, column + 1), x + 20 + column * 58, y, 56, align="right")
    y = 134 + 7 * 16
    for column, suffix in enumerate(["total", "total_loss", "total_left"]):
        gui.text("%s_%s" % (prefix, suffix), x + 20 + column * 58, y, 56, align="right")


def report(gui, name, naval):
    gui.open("orvdialogtype", name, -220, -186)
    gui.put("size = { x = 440 y = 372 }")
    gui.put("orientation = CENTER")
    gui.put('background = "%s_background"' % name)
    gui.button(name + "_background", 0, 0, "GFX_dialog_frame")
    gui.text("EndCbt_Title", 20, 14, 400, font="vic_18", align="centre", height=20)
    gui.text("winORLose", 20, 36, 400, align="centre")
    gui.button("left_leader_shield", 12, 54, "GFX_province_shield")
    gui.button("left_leader_portrait", 46, 54, "GFX_combat_portrait")
    gui.text("left_leader_text", 82, 62, 120)
    gui.button("right_leader_shield", 396, 54, "GFX_province_shield")
    gui.button("right_leader_portrait", 360, 54, "GFX_combat_portrait")
    gui.text("right_leader_text", 236, 62, 120, align="right")
    # The score is the victor's, whichever side reads the report.
    gui.text("Warscore_label", 180, 54, 80, text="COMBATEND_VICTORS_WARSCORE", align="centre")
    gui.text("Warscore_text", 180, 70, 80, align="centre")
    for x in (12, 230):
        for column, key in enumerate(["COMBATEND_WAREXHAUSTION", "COMBATEND_PRESTIGE", "COMBATEND_IDEAPOINTS"]):
            gui.text("%s_label_%d" % (key, x), x + column * 66, 84, 64, text=key, align="centre")
    rows = [7, 8, 9, 10] if naval else LAND_ROWS
    sprite = "GFX_ship_types" if naval else "GFX_combat_unit_types"
    frames = [1, 3, 6, 9] if naval else [row + 1 for row in LAND_ROWS]
    report_side(gui, "Our", 1, 12, rows, sprite, frames)
    report_side(gui, "Enemy", 2, 230, rows, sprite, frames)
    for box, x in (("our_modifiers_box", 12), ("enemy_modifiers_box", 230)):
        gui.element("OverlappingElementsBoxType", box, x, 266, size="{ x = 198 y = 18 }", format="left", spacing=2)
    if naval:
        gui.text("position_label", 20, 286, 400, text="NC_END_POSITION", align="centre")
        gui.text("position_info_left", 12, 300, 198, align="centre")
        gui.text("position_info_right", 230, 300, 198, align="centre")
    else:
        gui.element("listboxType", "events", 12, 286, size="{ x = 416 y = 34 }", borderSize="{ x = 0 y = 0 }",
                    scrollbarType='"Scroll2"')
    gui.text_button("OK", 124, 330, "GFX_button_strip", "COMBATEND_OK")
    gui.text_button("GOTO", 244, 330, "GFX_button_strip", "COMBATEND_GOTO")
    gui.close()


def reports(gui):
    report(gui, "EndOfLandCombatPopup", False)
    report(gui, "EndOfNavalCombatPopup", True)
    gui.window("combat_event_text", 0, 0, 400, 16)
    gui.text("text", 0, 0, 400)
    gui.close()


def main():
    gui = Gui()
    combat(gui)
    siege(gui)
    naval_combat(gui)
    reports(gui)
    header = ["# The battle, naval combat and siege views, the end-of-combat reports and the entries they place at run",
              "# time. Written by tools/make_war_views_gui.py; edit the generator, not this file.", "",
              "guitypes = {"]
    with open(sys.argv[1], "w", newline="\n") as out:
        out.write("\n".join(header + gui.lines + ["}"]) + "\n")


if __name__ == "__main__":
    main()
