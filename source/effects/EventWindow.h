// What the local player's event window shows and decides: the texts of the event for its scope, one button
// for each option offered, clicks that count only after the first second, and the choice the window makes by
// itself when it is left open for four months. Every choice travels as "select_event_option". The interface
// draws the window from what this class holds.
#pragma once

#include "core/Date.h"
#include "effects/ScriptScope.h"

#include <string>
#include <vector>

class CEvent;

class CEventWindow
{
public:
	// A button: the name of its element, the name that carries the option's tooltip, its text and its option.
	struct SButton
	{
		std::string element;
		std::string name;
		std::string text;
		int option = 0;
	};

	// Clicks within this many seconds of the opening do nothing.
	static constexpr float CLICK_DELAY = 1.0f;
	// A window left open this long chooses by itself.
	static constexpr int EXPIRY_MONTHS = 4;

	// Builds the texts and the buttons of the options whose trigger holds in the scope; openTime is the
	// interface clock's time now.
	CEventWindow(CEvent& event, const CScriptScope& scope, float openTime);
	CEventWindow(const CEventWindow&) = delete;
	CEventWindow& operator=(const CEventWindow&) = delete;

	// Once a frame. Buttons are enabled from the first second on. Past the expiry the first option whose trigger
	// holds now (else option 0) is sent, the message log says it was chosen for the player, and the window ends.
	void AdvanceFrame(float now);
	// Whether no option has been sent, by a click or at the expiry.
	bool IsActive() const { return m_Active; }
	// The button of that place was clicked: its option is sent once, when the buttons are enabled.
	void OnOptionClicked(int button);

	const CEvent& GetEvent() const { return *m_Event; }
	const std::string& GetTitle() const { return m_Title; }
	const std::string& GetDescription() const { return m_Description; }
	const std::string& GetDateText() const { return m_DateText; }
	const std::string& GetLocation() const { return m_Location; }
	const std::vector<SButton>& GetButtons() const { return m_Buttons; }
	bool AreButtonsEnabled() const { return m_ButtonsEnabled; }
	const CDate& GetExpiry() const { return m_Expiry; }

private:
	void PostChoice(int option);
	// The message log tells the player that the window chose the option by itself.
	void ReportLapse(int option) const;
	// The first of the scope's province, FROM province, the FROM country's capital and THIS country's capital
	// that is above 0.
	int FindLocation() const;

	CEvent* m_Event;
	CScriptScope m_Scope;
	bool m_Active = true;
	bool m_ButtonsEnabled = false;
	std::vector<SButton> m_Buttons;
	CDate m_Expiry;
	float m_OpenTime;
	std::string m_Title;
	std::string m_Description;
	std::string m_DateText;
	std::string m_Location;
};
