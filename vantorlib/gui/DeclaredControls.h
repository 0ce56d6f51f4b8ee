// Finding the controls a window built from its type's declarations, or was given later, by name, and filling
// their texts.
#pragma once

#include <string>

class CFixedWindow;
class CGuiObject;

// The element of that name (any letter case) among the window's children of every kind and those added by name.
CGuiObject* FindElement(const CFixedWindow& window, const std::string& name);
// The text box's text (instant or plain); nothing for another element.
void SetElementText(CGuiObject* element, const std::string& text);
