#!/usr/bin/env python3
"""Writes data/interface/settings.gui: the settings menu of the front end ("menu_settings") and of a running game
("menu_settings_ingame"), each with its four tabs. The two windows differ only in where they stand and in whether
their back button takes Escape, so both are written from one table here. Usage: make_settings_gui.py <output file>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_war_views_gui import Gui  # noqa: E402

WIDTH = 400
HEIGHT = 380
TAB_TOP = 84
ROW_HEIGHT = 30
LABEL_X = 20
CONTROL_X = 180
# The two windows: the front end's in the middle of the screen, the game's below the menu bar and the top bar; the
# front end's back button takes Escape, while in a running game Escape goes back to the game menu.
WINDOWS = [("menu_settings", 40, True), ("menu_settings_ingame", 120, False)]
TABS = [("settings_tab_1", "SETTINGS_TAB_GAME"), ("settings_tab_2", "SETTINGS_TAB_VIDEO"),
        ("settings_tab_3", "SETTINGS_TAB_AUDIO"), ("settings_tab_4", "SETTINGS_TAB_CONTROLS")]
# Each tab's rows: (kind, control name, label key); "value" rows have a decrease and an increase button.
PAGES = [
    ("menu_settings_GAME", [("value", "autosave", "SETTINGS_AUTOSAVE"), ("value", "language", "SETTINGS_LANGUAGE"),
                            ("checkbox", "hints_checkbox", "SETTINGS_HINTS"),
                            ("checkbox", "exclamation_checkbox", "SETTINGS_EXCLAMATION"),
                            ("checkbox", "shortcut_checkbox", "SETTINGS_SHORTCUT")]),
    ("menu_settings_VIDEO", [("value", "resolution", "SETTINGS_RESOLUTION"),
                             ("value", "refreshrate", "SETTINGS_REFRESHRATE"),
                             ("value", "multisample", "SETTINGS_MULTISAMPLE"),
                             ("slider", "gamma_slider", "SETTINGS_GAMMA"),
                             ("checkbox", "trees_checkbox", "SETTINGS_TREES")]),
    ("menu_settings_AUDIO", [("slider", "mastervolume_slider", "SETTINGS_MASTER_VOLUME"),
                             ("slider", "effectvolume_slider", "SETTINGS_EFFECT_VOLUME"),
                             ("slider", "musicvolume_slider", "SETTINGS_MUSIC_VOLUME"),
                             ("slider", "ambient_slider", "SETTINGS_AMBIENT_VOLUME")]),
    ("menu_settings_CONTROLS", [("slider", "scrollspeed_slider", "SETTINGS_SCROLL_SPEED"),
                                ("slider", "zoomspeed_slider", "SETTINGS_ZOOM_SPEED")]),
]


def text(gui, name, x, y, key, width, font="Arial12", fmt="left", height=18):
    gui.element("textBoxType", name, x, y, font='"%s"' % font, text='"%s"' % key, maxWidth=width, maxHeight=height,
                format=fmt)


def button(gui, name, x, y, sprite, key=None, **keys):
    if key is not None:
        keys.update(buttonText='"%s"' % key, buttonFont='"Arial12"', format="centre")
    gui.element("guiButtonType", name, x, y, quadTextureSprite='"%s"' % sprite, **keys)


def value_row(gui, name, y):
    button(gui, "decrease_%s_button" % name, CONTROL_X, y, "GFX_setup_arrow_left")
    text(gui, "%s_value" % name, CONTROL_X + 20, y, "", 160, fmt="centre")
    button(gui, "increase_%s_button" % name, CONTROL_X + 184, y, "GFX_setup_arrow_right")


def slider_row(gui, name, y):
    # A bar inside a window takes nothing from other types: its parts are its own.
    # The arrows are those of the value rows; the track is a sunken field between them.
    parts = [("slider", "knob", "GFX_scroll_slider"), ("track", "track", "GFX_slider_track"),
             ("leftButton", "less", "GFX_setup_arrow_left"), ("rightButton", "more", "GFX_setup_arrow_right")]
    gui.open("scrollbarType", name, CONTROL_X, y, **{key: '"%s_%s"' % (name, part) for key, part, _ in parts})
    gui.put("size = { x = 200 y = 16 }")
    gui.put("borderSize = { x = 0 y = 0 }")
    for key, value in (("minValue", 0), ("maxValue", 100), ("stepSize", 1), ("horizontal", 1)):
        gui.put("%s = %d" % (key, value))
    for _, part, sprite in parts:
        gui.put('guiButtonType = { name = "%s_%s" quadTextureSprite = "%s" }' % (name, part, sprite))
    gui.close()


def page(gui, name, rows):
    gui.open("windowType", name, 0, TAB_TOP)
    gui.put("size = { x = %d y = %d }" % (WIDTH, ROW_HEIGHT * len(rows) + 10))
    for index, (kind, control, label) in enumerate(rows):
        y = 10 + index * ROW_HEIGHT
        text(gui, control + "_label", LABEL_X, y, label, CONTROL_X - LABEL_X - 8)
        if kind == "value":
            value_row(gui, control, y)
        elif kind == "slider":
            slider_row(gui, control, y)
        else:
            gui.element("checkboxType", control, CONTROL_X, y, quadTextureSprite='"GFX_province_checkbox"')
    gui.close()


def window(gui, name, top, back_on_escape):
    gui.open("windowType", name, -WIDTH // 2, top)
    gui.put("size = { x = %d y = %d }" % (WIDTH, HEIGHT))
    gui.put("orientation = CENTER_UP")
    gui.put('background = "%s_background"' % name)
    button(gui, name + "_background", None, None, "GFX_window_frame")
    text(gui, "settings_title", 20, 12, "SETTINGS_TITLE", WIDTH - 40, font="vic_22", fmt="centre", height=22)
    for index, (tab, key) in enumerate(TABS):
        button(gui, tab, 36 + index * 84, 44, "GFX_button_strip", key)
    for page_name, rows in PAGES:
        page(gui, page_name, rows)
    button(gui, "ApplyButton", 120, HEIGHT - 46, "GFX_button_strip", "SETTINGS_APPLY")
    shortcut = {"shortcut": '"ESCAPE"'} if back_on_escape else {}
    button(gui, "BackButton", 216, HEIGHT - 46, "GFX_button_strip", "SETTINGS_BACK", **shortcut)
    gui.close()


def main():
    gui = Gui()
    for name, top, back_on_escape in WINDOWS:
        window(gui, name, top, back_on_escape)
    header = ["# The settings menu of the front end and of a running game: display, sound, game and control settings",
              "# on four tabs, applied and saved to \"settings.txt\" by \"ApplyButton\". Written by",
              "# tools/make_settings_gui.py; edit the generator, not this file.", "",
              "guitypes = {"]
    with open(sys.argv[1], "w", newline="\n") as out:
        out.write("\n".join(header + gui.lines + ["}"]) + "\n")


if __name__ == "__main__":
    main()
