// A row of one of the lobby's lists: a window of the row's type whose button and text show a name;
// clicking the button selects the row (a selected row stays selected).
#pragma once

#include "gui/GuiEventHandler.h"
#include "gui/WindowHandle.h"

#include <string>

class CGuiControl;

class CLobbyListItem : public CWindowHandle
{
public:
	CLobbyListItem(CGuiManager& gui, const char* type, const char* button, const std::string& buttonText,
		const std::string& text);
	~CLobbyListItem() override;
	CLobbyListItem(const CLobbyListItem&) = delete;
	CLobbyListItem& operator=(const CLobbyListItem&) = delete;

	// What the row's button shows.
	const std::string& GetName() const { return m_Name; }

private:
	void OnClicked();

	std::string m_Name;
	CGuiControl* m_Button = nullptr;
	CGuiEventHandler m_Click;
};
