// The history of one country: its cultures, government, capital, rulers, leaders, ideas, prestige, flags and
// records, date by date, as its history files give them and as the game records them.
#pragma once

#include "gamestate/HistoryRoot.h"

class CCountry;

class CountryHistory : public CHistoryRoot
{
public:
	// A root of the history database, which owns what it reads, or the root a country carries, which borrows the
	// database's blocks and owns only what it records or reads from a save.
	CountryHistory(CCountry* owner, bool ownsChildren);

	int GetFamily() const override { return FAMILY_COUNTRY; }
	int GetType() const override;
	void ReadKeyword(CHistoryEntry& container, CScriptReader& reader) override;
	CCountry* GetOwner() const { return m_Owner; }

private:
	CCountry* m_Owner;
};
