// The report of a finished land battle: the common report with seven regiment types and the battle's event log,
// each event line wrapped to the log's width with its date before the first event of that date.
#pragma once

#include "warviews/EndOfCombatPopup.h"

class CFont;
class CListBox;

class CEndOfLandCombatPopup : public CEndOfCombatPopup
{
public:
	CEndOfLandCombatPopup(CViewContext& context, const CMessageValue& message);

	CListBox* GetEvents() const { return m_Events; }

protected:
	// Finds the log, takes the font and width of an event line and empties the log.
	void PrepareFill(CFixedWindow& window) override;
	// "EVENT_DATE" waits for the next "EVENT_TEXT", which becomes one log entry per wrapped line.
	void ApplyOwnParameter(const std::vector<const CMessageParameter*>& parameters, size_t& position) override;

private:
	void AddEventLines(const std::string& text);

	CListBox* m_Events = nullptr;
	CFont* m_LineFont = nullptr;
	int m_LineWidth = 0;
	std::string m_PendingDate;
};
