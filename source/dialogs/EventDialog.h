// The local player's event window on screen: the event's title, description, date and place, and one button per
// option offered, enabled once the window has been open a second; a click sends the option's choice.
#pragma once

#include <memory>
#include <vector>

#include "application/EventPopup.h"
#include "gui/GuiEventHandler.h"

class CGuiControl;
class CGuiManager;
class CIdler;

class CEventDialog : public CEventPopup
{
public:
	// The window of the type "EventWindow", with "EventOptionButton" buttons from "event_option_start", one
	// "event_option_offset" apart; without the type the event is shown by no window and still decides.
	CEventDialog(std::unique_ptr<CEventWindow> event, const CIdler& state, CGuiManager& gui);
	~CEventDialog() override;

	// Once a frame: closes once the event has chosen or expired; the buttons follow whether clicks count yet.
	void Update() override;
	const std::vector<CGuiControl*>& GetOptionButtons() const { return m_Buttons; }

private:
	void AddOptionButtons(CGuiManager& gui);
	// The window's background grows for buttons past two, and the extensions it needs show.
	void FitToButtons(int step);

	std::vector<CGuiControl*> m_Buttons;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_Handlers;
};
