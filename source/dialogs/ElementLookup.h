// Adding icons of a type to a window, and finding icon types by name.
#pragma once

#include <string>

#include "core/Mouse.h"

class CFixedWindow;
class CGuiObject;
class CIcon;
class CIconType;

// An icon of the type at the position in the window, added to it under the name and registered with the window's
// manager; hidden until shown.
CIcon* AddIcon(CFixedWindow& window, const CIconType& type, const std::string& name, SPoint position);
// The icon type of that name in the window's type or among the manager's types; null when there is none.
const CIconType* FindIconType(const CFixedWindow& window, const std::string& name);
