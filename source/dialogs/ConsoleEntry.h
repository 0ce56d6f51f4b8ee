// One output line of the developer console: a "console_entry_wnd" row whose "console_text" box holds the text.
#pragma once

#include <string>

#include "gui/WindowHandle.h"

class CConsoleEntry : public CWindowHandle
{
public:
	CConsoleEntry(CGuiManager& gui, CScene* parent, const std::string& text);

	const std::string& GetText() const { return m_Text; }

private:
	std::string m_Text;
};
