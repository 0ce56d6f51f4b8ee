// A message that waits as an icon in its category's group until the player opens it as a popup or dismisses
// it; unopened, it goes after 90 days. The in-game interface draws it and asks it each frame whether it is
// still active.
#pragma once

#include "core/Date.h"
#include "gamestate/MessageValue.h"

#include <string>

class CMessageIcon
{
public:
	// An icon is gone this many hours after it was made.
	static constexpr int LIFETIME_HOURS = 2160;

	// Made on the game's current date; the message's type must be set.
	CMessageIcon(const CMessageValue& message, CMessageAction action);

	const CMessageValue& GetMessage() const { return m_Message; }
	const CMessageAction& GetAction() const { return m_Action; }
	// The name of the icon group that takes the icon: its category's.
	const char* GetIconGroup() const;
	// The frame of the icon button's sprite: the category's icon frame plus one.
	int GetButtonFrame() const { return m_IconFrame + 1; }
	// The country whose flag the icon shows: the message's first country when it is valid and not the local
	// player's, else its second when that is valid, else the local player's.
	CCountryTag GetFlagTag() const;
	// The flag as the icon's text: "@" and the letters of the flag tag.
	std::string GetFlagText() const;
	// The log text of the message.
	std::string GetTooltip() const { return m_Message.GetLogText(); }
	const CDate& GetExpiryDate() const { return m_ExpiryDate; }

	// The player clicked the icon: the message pops up and the icon goes.
	void Open();
	// The player waved the icon away, or its full group dropped it as the oldest: it goes without a popup.
	void Dismiss() { m_Removed = true; }
	// The icon's step of a frame, run before IsActive is asked: once its expiry date lies before the game's current
	// date, the icon is removed, and stays so.
	void AdvanceFrame();
	// False once the icon was opened, dismissed, dropped or removed as expired.
	bool IsActive() const { return !m_Removed; }
	bool IsGrouped() const { return m_Grouped; }
	void SetGrouped() { m_Grouped = true; }

private:
	CMessageValue m_Message;
	CMessageAction m_Action;
	int m_IconFrame;
	CDate m_ExpiryDate;
	bool m_Removed = false;
	bool m_Grouped = false;
};
