// One alert of the alert row: its window, where it stands, its tooltip and what its click and its tooltip request do.
#pragma once

#include <string>

#include "core/TooltipInfo.h"

class CAlertManager;
class CFixedWindow;

class CAlertEntry
{
public:
	using ClickAction = void (CAlertManager::*)();
	using TooltipAction = CTooltipInfo (CAlertManager::*)() const;

	// Where the window was placed last.
	int m_X = 0;
	int m_Y = 0;
	// Released to the interface, which deletes it.
	CFixedWindow* m_Window = nullptr;
	CTooltipInfo m_Tooltip;
	// The alert's name and the stem of its texts.
	std::string m_Name;
	ClickAction m_Click = nullptr;
	// When null the stored tooltip answers.
	TooltipAction m_BuildTooltip = nullptr;

	bool IsShown() const;
};
