// One message type on the message settings page: whether its news goes to the log and onto the map, and which one
// of a pausing popup, a popup or an icon shows it (at most one); a click changes the type at once.
#pragma once

#include "gui/GuiEventHandler.h"
#include "gui/WindowHandle.h"

#include <functional>
#include <memory>
#include <vector>

class CCheckBox;
class CGuiButton;
class CGuiManager;
class CMessageType;

class CMessageSettingRow : public CWindowHandle
{
public:
	static constexpr const char* WINDOW_TYPE = "message_entry";

	// The row's window is of WINDOW_TYPE, or of another type with the same elements (the settings window of one type).
	CMessageSettingRow(CGuiManager& gui, CMessageType& type, const char* windowType = WINDOW_TYPE);
	~CMessageSettingRow() override;

	// The boxes show the type; of pause, popup and icon only the first set shows (and stays set in the type), and a
	// type with none of them shows the icon without changing.
	void Update();
	CMessageType& GetType() const { return m_Type; }
	CCheckBox* GetBox(const char* name) const;
	// The button that opens the settings window of the row's type; null in a window without it.
	CGuiButton* GetMessageButton() const;
	// Runs after every toggle the player clicks, once the type holds it.
	void SetOnChanged(std::function<void()> onChanged) { m_OnChanged = std::move(onChanged); }

private:
	// The boxes are read back into the type; a display mode turned on turns the other two off.
	void OnToggle(const CCheckBox* clicked);

	CMessageType& m_Type;
	std::function<void()> m_OnChanged;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_Handlers;
};
