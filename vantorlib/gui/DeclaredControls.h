// Finding the controls a window built from its type's declarations, or was given later, by name.
#pragma once

#include <string>

class CFixedWindow;
class CGuiObject;

// The element of that name (any letter case) among the window's children of every kind and those added by name.
CGuiObject* FindElement(const CFixedWindow& window, const std::string& name);
