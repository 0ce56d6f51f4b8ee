// The popup of a piece of news: the message's header and up to six lines of text with its parameters filled in, the
// shields of its countries, and one button that closes it or, for a type with an option, a button that closes it
// beside one that runs the message's go-to action (which may keep it open).
#pragma once

#include "application/Popup.h"
#include "core/Mouse.h"
#include "gamestate/MessageAction.h"
#include "gui/GuiEventHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

class CCountryTag;
class CGuiControl;
class CGuiManager;
class CMessageType;
class CMessageValue;

class CMessagePopup : public CPopup
{
public:
	static constexpr const char* WINDOW_TYPE = "DefaultPopup";
	static constexpr int LINE_COUNT = 6;
	// Each popup of a cascade lies this much lower and further right than the one before.
	static constexpr int CASCADE_STEP = 10;
	// A popup that would leave the screen starts this far from its edge, and every popup hangs this much lower.
	static constexpr int SCREEN_MARGIN = 10;
	static constexpr int DROP = 40;

	// What a right click on the popup does with the message's type.
	using SettingsAction = std::function<void(const CMessageType&)>;

	// The window of "DefaultPopup" laid out for the message; cascade is the handler's popup step (0 to 10).
	CMessagePopup(CGuiManager& gui, const CMessageValue& message, CMessageAction action, int cascade, SettingsAction onSettings = {});
	~CMessagePopup() override;

	const CMessageValue& GetMessage() const { return *m_Message; }
	// The text of a line, 0 the header and 1 to 6 the lines; empty without a window.
	std::string GetLineText(int line) const;

	// The window's place for a cascade step: its defined place moved by the step, kept on the screen.
	static SPoint PlaceOnScreen(SPoint defined, SPoint size, SPoint screen, int cascade);
	// Which countries the two shields show: both real, first and second; one real, that one twice; neither, none.
	static std::pair<CCountryTag, CCountryTag> ChooseShields(const CCountryTag& first, const CCountryTag& second);

private:
	void SetTexts();
	void LayOut(const CGuiManager& gui);
	void SetButtons();
	void SetShields();
	void OnGoTo();
	CGuiControl* FindControl(const char* name) const;
	void Bind(const char* name, CGuiEventHandler& handler);

	std::unique_ptr<CMessageValue> m_Message;
	CMessageAction m_Action;
	CGuiEventHandler m_Close;
	CGuiEventHandler m_GoTo;
	CGuiEventHandler m_Settings;
};
