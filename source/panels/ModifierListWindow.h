// The window listing every triggered modifier that concerns the player's country, with its effects and how many of
// its conditions hold; kept for the whole game, refreshed once a game day while shown.
#pragma once

#include "core/TooltipInfo.h"
#include "gui/GuiEventHandler.h"
#include "gui/WindowHandle.h"

#include <string>

class CGuiObject;
class CListBox;
class CModifierListEntry;
class CViewContext;

class CModifierListWindow : public CWindowHandle
{
public:
	static constexpr const char* WINDOW_TYPE = "modifier_window";

	// Made hidden.
	explicit CModifierListWindow(CViewContext& context, const std::string& windowType = WINDOW_TYPE);
	~CModifierListWindow() override;

	// Shown on top and filled; the next update fills it again.
	void Open();
	void Close() { Hide(); }
	// Every frame: a new game day refills the shown window.
	void Update();
	// The entries follow the definitions that concern the player's country, in file order.
	void Refresh();
	// The answer of the first entry that holds the element; false when none does.
	bool GetTooltip(const CGuiObject& element, CTooltipInfo& info) const;

	CListBox* GetList() const { return m_List; }
	// The day of the last refresh; -1 until the next update refreshes.
	int GetLastRefreshDay() const { return m_LastDay; }

private:
	CViewContext& m_Context;
	CListBox* m_List = nullptr;
	CGuiEventHandler m_CloseHandler;
	int m_LastDay = -1;
};
