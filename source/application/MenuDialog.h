// A dialog of the in-game state among its popups: a window of a dialog type with a title, a description, the
// shields of two countries and an agree and a decline button; the in-game state keeps it over the other windows
// while it is open.
#pragma once

#include "application/Popup.h"
#include "gui/GuiEventHandler.h"

#include <string>

class CCountryTag;
class CGuiManager;

class CMenuDialog : public CPopup
{
public:
	// The window of the dialog type of that name (or of a plain window type), shown; none when neither exists.
	CMenuDialog(CGuiManager& gui, const std::string& windowType);
	~CMenuDialog() override;

	// Both close the dialog.
	virtual void OnAgree() { Close(); }
	virtual void OnDecline() { Close(); }

	void SetTitle(const std::string& text) const;
	void SetDescription(const std::string& text) const;
	void SetAgreeText(const std::string& text) const;
	void SetDeclineText(const std::string& text) const;
	// Both shields show the country's flag.
	void SetShields(const CCountryTag& country) const;
	// The window in the middle of the screen.
	void Centre(const CGuiManager& gui) const;
	std::string GetTitle() const;
	std::string GetDescription() const;

private:
	void SetText(const char* name, const std::string& text) const;
	std::string GetText(const char* name) const;
	void SetCaption(const char* name, const std::string& text) const;

	CGuiEventHandler m_Agree;
	CGuiEventHandler m_Decline;
};
