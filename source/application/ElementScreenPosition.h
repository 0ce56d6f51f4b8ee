// Where an interface element stands on the screen: its own position is its parent window's, so the controls that
// are drawn say where they were drawn.
#pragma once

#include "core/Mouse.h"

class CGuiObject;

// The top-left corner of the element as drawn; the element's position for kinds that are not drawn themselves.
SPoint GetElementScreenPosition(const CGuiObject& element);
