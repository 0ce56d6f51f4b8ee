// Where an interface element stands on the screen: its own position is its parent window's, so the controls that
// are drawn say where they were drawn.
#pragma once

#include "core/Mouse.h"

class CGuiObject;

// The top-left corner of the element as drawn; the element's position for kinds that are not drawn themselves.
SPoint GetElementScreenPosition(const CGuiObject& element);
// The middle of the element on the screen, where a click lands on it: a window's, a drawn control's, a text box's or
// an edit box's (its box, whatever text it holds); false for an element that has no such place.
bool GetElementScreenMiddle(const CGuiObject& element, SPoint& middle);
