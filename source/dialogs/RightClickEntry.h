// A row of the map's right-click menu: a window with one button; the menu refreshes its rows every frame and
// closes once a row was used.
#pragma once

#include <string>

#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CGuiButton;
class CViewContext;

class CRightClickEntry : public CWindowHandle
{
public:
	static constexpr const char* WINDOW_TYPE = "right_click_entry";

	// The button shows the caption.
	CRightClickEntry(CViewContext& context, const std::string& caption);
	~CRightClickEntry() override;

	// Whether the row's action may be taken now.
	virtual bool IsAvailable() const = 0;
	// The button is enabled while the row is available.
	void Refresh();
	// The row's action; the row counts as used.
	virtual void OnClick() { m_Used = true; }
	bool IsUsed() const { return m_Used; }
	CGuiButton* GetButton() const;

protected:
	CViewContext& GetContext() const { return m_Context; }

private:
	CViewContext& m_Context;
	CGuiMemberCallback<CRightClickEntry> m_Listener;
	bool m_Used = false;
};
