// The diplomatic history: the agreements (guarantees, vassal bonds, relation values) and coalitions of the history
// folder, each an entry at its start date and, when it ends, one at its end date.
#pragma once

#include "gamestate/HistoryRoot.h"

class DiplomaticHistory : public CHistoryRoot
{
public:
	// The history database's root owns what it reads; the game's diplomacy borrows the blocks handed over.
	explicit DiplomaticHistory(bool ownsChildren);

	int GetFamily() const override { return FAMILY_DIPLOMATIC; }
	int GetType() const override;
	// A saved diplomatic history knows only "coalition".
	void ReadKeyword(CHistoryEntry& container, CScriptReader& reader) override;
	// One file of the diplomacy folder: "guarantee", "vassal", "relation" and "coalition" blocks; any other key is
	// skipped with its value, with a line on the error log.
	void ReadFile(CScriptReader& reader);
};
