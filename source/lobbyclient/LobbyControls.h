// Reading and filling the named controls of the lobby client's windows; a control the window lacks
// reads as empty and takes nothing.
#pragma once

#include <string>

class CEditBox;
class CListBox;
class CWindowHandle;

CEditBox* FindLobbyEditBox(const CWindowHandle& window, const std::string& name);
CListBox* FindLobbyListBox(const CWindowHandle& window, const std::string& name);
// The edit box's text as typed.
std::string GetLobbyEditText(const CWindowHandle& window, const std::string& name);
// Replaces the edit box's text and redraws it.
void SetLobbyEditText(const CWindowHandle& window, const std::string& name, const std::string& text);
// The text of a text box, or of a button's label.
void SetLobbyText(const CWindowHandle& window, const std::string& name, const std::string& text);
std::string GetLobbyText(const CWindowHandle& window, const std::string& name);
bool IsLobbyBoxChecked(const CWindowHandle& window, const std::string& name);
