#!/usr/bin/env python3
"""Writes data/interface/hints.gui: the hint window with its pages and page controller, and the exclamation marks
over the menu bar, the alert icons, the ledger's pages and the country screen's tabs. The marks repeat per alert and per page, so they are
written from tables here. Usage: make_hints_gui.py <output file>"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_war_views_gui import Gui  # noqa: E402

ALERT_COUNT = 15
LEDGER_PAGE_COUNT = 16
CENTRED_TABS = ["countryoverviewview", "countrybudgetview", "countryview_diplomacy", "countryideaview", "country_victoryview"]
# The controller's buttons, left to right.
CONTROLLER = [("prev_page", "HINT_PREV_PAGE_BUTTON"), ("next_page", "HINT_NEXT_PAGE_BUTTON"),
              ("button_close", "HINTS_CLOSE"), ("disable_this", "HINTS_DISABLE_HINT")]


def button(gui, name, x, y, sprite, key=None, **keys):
    if key is not None:
        keys.update(buttonText='"%s"' % key, buttonFont='"Arial12"', format="centre")
    gui.element("guiButtonType", name, x, y, quadTextureSprite='"%s"' % sprite, **keys)


# The program places a hint's pages 10 pixels below the top of the window, on the frame's 12-pixel border: the title
# stands this far down its page, so that the text begins inside the frame's rim.
TITLE_TOP = 4


def text_box(gui, name, font, height, y=0):
    gui.element("textBoxType", name, 0, y, font='"%s"' % font, text='""', maxWidth=360, maxHeight=height,
                format="left")


def hint_window(gui):
    gui.open("windowType", "HintsWindow", 0, 0)
    gui.put("size = { x = 400 y = 300 }")
    gui.put("orientation = CENTER")
    gui.put('background = "HintsWindow_background"')
    button(gui, "HintsWindow_background", None, None, "GFX_window_frame")
    gui.close()
    gui.open("windowType", "HintsWindowPageWindow", 20, 10)
    gui.put("size = { x = 360 y = 240 }")
    text_box(gui, "title_text", "vic_18", 24, TITLE_TOP)
    gui.close()
    text_box(gui, "HintsWindowTextBoxItem", "Arial12", 48)
    gui.element("iconType", "HintsWindowPictureItem", 0, 0, spriteType='"GFX_hint_exclamation"')
    gui.open("windowType", "HintsWindowControllerWindow", 0, 0)
    gui.put("size = { x = 272 y = 32 }")
    for index, (name, key) in enumerate(CONTROLLER):
        keys = {"shortcut": '"ESCAPE"'} if name == "button_close" else {}
        button(gui, name, index * 68, 0, "GFX_button_strip", key, **keys)
    gui.close()


def overlay(gui, hint, x, y, orientation):
    gui.open("windowType", hint + "_exclamation_overlay", x, y)
    gui.put("size = { x = 16 y = 16 }")
    gui.put("orientation = %s" % orientation)
    button(gui, hint, 0, 0, "GFX_hint_exclamation")
    gui.close()


def main():
    gui = Gui()
    hint_window(gui)
    # The menu bar's mark stands below the bars, left of the outliner's header; the others move onto the window they
    # follow.
    overlay(gui, "menubar", -300, 116, "UPPER_RIGHT")
    for index in range(ALERT_COUNT):
        overlay(gui, "alert_type%d" % index, 0, 0, "UPPER_LEFT")
    # A ledger page's mark stands in the ledger's top right corner, left of its close button.
    for index in range(LEDGER_PAGE_COUNT):
        overlay(gui, "ledger_page%d" % index, 724, 14, "UPPER_LEFT")
    # The country screen's tabs keep their marks in their top right corner, left of the close button and inside the
    # frame's rim: five tabs centred on the screen, the military tab at its own place.
    for tab in CENTRED_TABS:
        overlay(gui, tab, 240 - 52, -180 + 12, "CENTER")
    overlay(gui, "countrymilitaryview", 40 + 432 - 28, 12 + 8, "UPPER_LEFT")
    header = ["# The windows of the context help: a hint window with its pages (a title over a column of texts and",
              "# pictures) and the page controller under them, and the exclamation marks over the menu bar, the alert",
              "# icons, the ledger's pages and the country screen's tabs. The program sizes the hint window to its",
              "# widest and tallest page and centres it on where its type puts it. Written by tools/make_hints_gui.py;",
              "# edit the generator, not this file.", "",
              "guitypes = {"]
    with open(sys.argv[1], "w", newline="\n") as out:
        out.write("\n".join(header + gui.lines + ["}"]) + "\n")


if __name__ == "__main__":
    main()
