// The kinds of children a window type declares, in the order a window creates them, and the background.
#pragma once

enum EGuiKind
{
	GUI_KIND_ICON,
	GUI_KIND_SCROLLBAR,
	GUI_KIND_LISTBOX,
	GUI_KIND_OVERLAPPING_BOX,
	GUI_KIND_THREED_GUI,
	GUI_KIND_INSTANT_TEXTBOX,
	GUI_KIND_BUTTON,
	GUI_KIND_MULTISPRITE_BUTTON,
	GUI_KIND_TEXTBOX,
	GUI_KIND_THREED_BUTTON,
	GUI_KIND_EDITBOX,
	GUI_KIND_CHECKBOX,
	GUI_KIND_WINDOW,
	// The number of kinds a window type declares.
	GUI_KIND_DECLARED,
	// The button a window is dragged by; its type is a button type of the window.
	GUI_KIND_BACKGROUND = GUI_KIND_DECLARED
};
