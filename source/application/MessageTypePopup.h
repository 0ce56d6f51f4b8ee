// The settings of one message type in a small window near the pointer, opened from a message's popup or its log
// line: the same toggles as its row on the message settings page, and a button that closes it.
#pragma once

#include "application/Popup.h"
#include "core/Mouse.h"
#include "gui/GuiEventHandler.h"

#include <memory>

class CGuiManager;
class CMessageSettingRow;
class CMessageType;

class CMessageTypePopup : public CPopup
{
public:
	static constexpr const char* WINDOW_TYPE = "MessageSettingWindow";
	// The window opens this far above the pointer.
	static constexpr int ABOVE_POINTER = 150;

	// The window at the pointer, kept on the screen.
	CMessageTypePopup(CGuiManager& gui, CMessageType& type, SPoint pointer);
	~CMessageTypePopup() override;

	const CMessageSettingRow& GetRow() const { return *m_Row; }
	CMessageSettingRow& GetRow() { return *m_Row; }
	// The window's corner moves to the point, kept on the screen.
	void MoveTo(SPoint position);
	// Where a window of that size opens for the pointer on a screen of that size: never past an edge of the screen.
	static SPoint Place(SPoint pointer, SPoint size, SPoint screen);

private:
	CGuiManager& m_Gui;
	std::unique_ptr<CMessageSettingRow> m_Row;
	CGuiEventHandler m_Close;
};
