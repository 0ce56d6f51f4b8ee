// Finding and filling the elements of a window by name, whatever their kind, and adding icons of a type to it.
#pragma once

#include <string>

#include "core/Mouse.h"

class CEditBox;
class CFixedWindow;
class CGuiObject;
class CIcon;
class CIconType;

// The element of that name (any letter case) among the window's children of every kind and those added by name.
CGuiObject* FindElement(const CFixedWindow& window, const std::string& name);
// The text box's text (instant or plain); nothing for another element.
void SetElementText(CGuiObject* element, const std::string& text);
// An icon of the type at the position in the window, added to it under the name and registered with the window's
// manager; hidden until shown.
CIcon* AddIcon(CFixedWindow& window, const CIconType& type, const std::string& name, SPoint position);
// The window's edit box of that name: its own, else one made from the edit box type the window type declares
// under that name; null without either.
CEditBox* MakeDeclaredEditBox(CFixedWindow& window, const std::string& name);
// The icon type of that name in the window's type or among the manager's types; null when there is none.
const CIconType* FindIconType(const CFixedWindow& window, const std::string& name);
