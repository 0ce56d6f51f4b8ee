// The buttons and edit boxes of the lobby client's windows bound to what they do; the bindings let go
// when the owner does.
#pragma once

#include "gui/GuiEventHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CGuiControl;
class CTextEditor;
class CWindowHandle;

class CLobbyBindings
{
public:
	CLobbyBindings() = default;
	~CLobbyBindings();
	CLobbyBindings(const CLobbyBindings&) = delete;
	CLobbyBindings& operator=(const CLobbyBindings&) = delete;

	// The window's button of that name runs the action when pressed; false when there is none.
	bool BindButton(CWindowHandle& window, const std::string& button, std::function<void()> action);
	// Enter in the window's edit box of that name runs the action; false when there is none.
	bool BindEnter(CWindowHandle& window, const std::string& editBox, std::function<void()> action);
	void UnbindAll();

private:
	std::vector<std::pair<CGuiControl*, std::unique_ptr<CGuiEventHandler>>> m_Buttons;
	std::vector<std::pair<CTextEditor*, std::unique_ptr<CGuiEventHandler>>> m_Editors;
};
