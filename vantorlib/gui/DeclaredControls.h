// Controls of the application's windows that the window types declare or the screens need, made from code where
// the window made none of its own.
#pragma once

#include <string>

class CFixedWindow;
class CGuiManager;
class CGuiObject;
class CTextBox;
struct STextBoxDefinition;

// The window's icon of that name: its own, or one added by MakeDeclaredIcon; null without either.
CGuiObject* FindDeclaredIcon(const CFixedWindow& window, const std::string& name);
// Makes the icon the window type declares under that name, placed as declared, when the window has none; the
// sprite replaces the declared one when given. The icon, or null when the type declares no icon of that name.
CGuiObject* MakeDeclaredIcon(CGuiManager& manager, CFixedWindow& window, const std::string& name, const std::string& sprite = std::string());
// The window's text box of that name; made from the definition, over the whole window, when the window has none.
CTextBox* MakeTextBox(CGuiManager& manager, CFixedWindow& window, const std::string& name, const STextBoxDefinition& definition);
