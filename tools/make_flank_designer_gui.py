#!/usr/bin/env python3
"""Writes data/interface/flankdesigner.gui: the flank designer window with its three flank columns and the reserve
panel, a regiment's entry in a flank list and a combat command button. The columns repeat, so they are written
from tables here. Usage: make_flank_designer_gui.py <output file>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_war_views_gui import Gui  # noqa: E402

COLUMNS = [("left", 8), ("center", 252), ("right", 496)]
# The type slots in order, with the type icon frame each shows.
SLOT_TYPES = [("guard", 1), ("infantry", 2), ("cavalry", 3), ("artillery", 4), ("light_infantry", 6), ("militia", 5),
              ("service", 7)]
COLUMN_WIDTH = 236
LIST_TOP = 176
LIST_HEIGHT = 404
WINDOW_HEIGHT = LIST_TOP + LIST_HEIGHT + 10


def small_text(gui, name, x, y, width, text="", align="left"):
    gui.text(name, x, y, width, text, "Arial12", align)


def flank_header(gui, prefix, x, icon_suffix, slot_suffix):
    """The head of one flank: flag, flank name, leader portrait and name, morale and frontage bars, the number of
    regiments and men, and the men by type."""
    gui.button(prefix + "shield", x + 6, 8, "GFX_mapicon_shield")
    gui.text(prefix + "flank_name", x + 26, 6, 150, "", "vic_18")
    gui.icon(prefix + "leader_button", x + 6, 34, "GFX_unitpanel_portrait_default")
    small_text(gui, prefix + "leader_name", x + 76, 34, 72)
    gui.icon(prefix + "morale" if prefix else "reserve_morale", x + 76, 56, "GFX_province_progress", 0)
    small_text(gui, prefix + "morale_label", x + 112, 52, 70, "FD_MORALE")
    if prefix:
        gui.icon(prefix + "frontage", x + 76, 72, "GFX_province_progress", 0)
        small_text(gui, prefix + "frontage_label", x + 112, 68, 70, "FD_FRONTAGE")
    small_text(gui, prefix + "total_subunits", x + 76, 84, 30)
    small_text(gui, prefix + "total_subunits_amount", x + 106, 84, 80)
    for index, (type_name, frame) in enumerate(SLOT_TYPES):
        slot_x = x + 6 + (index % 3) * 62
        slot_y = 104 + (index // 3) * 20
        gui.icon(type_name + icon_suffix, slot_x, slot_y, "GFX_unitpanel_typeicons", frame)
        small_text(gui, "slot%d%s_total" % (index + 1, slot_suffix), slot_x + 18, slot_y, 42)


def column(gui, name, x):
    flank_header(gui, name + "_", x, "_" + name, "_" + name)
    gui.button("go_to_reserv" if name == "center" else "go_to_reserv_" + name, x + 156, 30, "GFX_order_reorganize")
    gui.open("listboxType", "combat_command_" + name, x + 196, 26)
    gui.put("size = { x = 40 y = 148 }")
    gui.put("borderSize = { x = 0 y = 0 }")
    gui.close()
    gui.open("listboxType", name + "_flank", x, LIST_TOP)
    gui.put("size = { x = %d y = %d }" % (COLUMN_WIDTH - 12, LIST_HEIGHT))
    gui.put("borderSize = { x = 0 y = 0 }")
    gui.put('scrollbarType = "Scroll2"')
    gui.close()


def reserve_panel(gui):
    gui.window("reserves_addon", 740, 0, 244, WINDOW_HEIGHT, "GFX_flank_designer_frame")
    flank_header(gui, "", 4, "", "")
    gui.button("unitpanel_minimize_button", 214, 8, "GFX_close_button")
    gui.open("listboxType", "reserve_flank", 8, LIST_TOP)
    gui.put("size = { x = %d y = %d }" % (COLUMN_WIDTH - 12, LIST_HEIGHT))
    gui.put("borderSize = { x = 0 y = 0 }")
    gui.put('scrollbarType = "Scroll2"')
    gui.close()
    gui.close()


def designer(gui):
    gui.window("flank_designer_window", 20, 120, 740, WINDOW_HEIGHT, "GFX_flank_designer_frame")
    for name, x in COLUMNS:
        column(gui, name, x)
    gui.button("unitpanel_minimize_button", 716, 6, "GFX_close_button")
    reserve_panel(gui)
    gui.close()


def entry(gui):
    gui.window("flank_designer_entry", 0, 0, 224, 60)
    gui.button("band_reorg_regiment", 0, 0, "GFX_flank_entry_band")
    gui.icon("brigade_pictures", 4, 24, "GFX_unitpanel_TEMP_brigade")
    gui.icon("morale", 72, 26, "GFX_province_progress", 0)
    gui.icon("strength", 72, 38, "GFX_province_progress", 0)
    gui.icon("experience", 72, 50, "GFX_flank_experience", 1)
    gui.icon("morale_frame", 72, 26, "GFX_flank_bar_frame")
    gui.icon("strength_frame", 72, 38, "GFX_flank_bar_frame")
    gui.icon("captured_flags_icon", 112, 26, "GFX_flank_captured_flag")
    gui.icon("type_1", 112, 42, "GFX_unitpanel_typeicons", 0)
    small_text(gui, "flags", 130, 26, 30)
    small_text(gui, "type_1_total", 130, 42, 60)
    gui.open("editBoxType", "subunit_name", 24, 4)
    gui.put("size = { x = 128 y = 18 }")
    gui.put('font = "Arial12"')
    gui.put('text = ""')
    gui.put("cursor = { x = 2 y = 2 }")
    gui.close()
    gui.button("shield", 4, 4, "GFX_mapicon_shield")
    gui.button("transferbutton_left", 156, 4, "GFX_flank_transfer")
    gui.button("transferbutton_to_reserve", 178, 4, "GFX_flank_transfer")
    gui.button("transferbutton_right", 200, 4, "GFX_flank_transfer")
    gui.close()


def command(gui):
    gui.window("combat_command", 0, 0, 36, 36)
    gui.icon("selected", 2, 2, "GFX_flank_command_selected")
    gui.button("command", 2, 2, "GFX_flank_combat_command")
    gui.close()


def main():
    gui = Gui()
    designer(gui)
    entry(gui)
    command(gui)
    header = ["# The flank designer: the three flank columns and the reserve panel, a regiment's entry and a combat",
              "# command button. Written by tools/make_flank_designer_gui.py; edit the generator, not this file.", "",
              "guitypes = {"]
    with open(sys.argv[1], "w", newline="\n") as out:
        out.write("\n".join(header + gui.lines + ["}"]) + "\n")


if __name__ == "__main__":
    main()
