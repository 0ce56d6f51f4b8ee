// The start or the end of a coalition of the diplomatic history: a copy of its record joins the game's
// coalitions, or the standing one leaves them.
#pragma once

#include "gamestate/HistoryEntry.h"

#include <memory>

class CCoalition;

class CCoalitionHistoryEntry : public CHistoryEntry
{
public:
	// The start entry owns the coalition; the end entry points at its start entry's.
	CCoalitionHistoryEntry(std::unique_ptr<CCoalition> coalition);
	CCoalitionHistoryEntry(CCoalition* coalition, bool end);
	~CCoalitionHistoryEntry() override;

	int GetFamily() const override { return FAMILY_DIPLOMATIC; }
	int GetType() const override;
	void Apply(bool forward) override;
	void Write(CScriptWriter& writer) const override;

	CCoalition* GetCoalition() const { return m_Coalition; }

private:
	std::unique_ptr<CCoalition> m_Owned;
	CCoalition* m_Coalition;
	bool m_End;
};
