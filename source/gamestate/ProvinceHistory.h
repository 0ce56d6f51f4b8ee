// The history of one province: who owned, controlled and claimed it, its culture, taxes, manpower, name, city and
// buildings, date by date, as its history file gives them and as the game records them.
#pragma once

#include "gamestate/HistoryRoot.h"

class CProvince;

class ProvinceHistory : public CHistoryRoot
{
public:
	// A root of the history database, which owns what it reads, or the root a province carries, which borrows the
	// database's blocks and owns only what it records or reads from a save.
	ProvinceHistory(CProvince* owner, bool ownsChildren);

	int GetFamily() const override { return FAMILY_PROVINCE; }
	int GetType() const override;
	void ReadKeyword(CHistoryEntry& container, CScriptReader& reader) override;
	CProvince* GetOwner() const { return m_Owner; }

private:
	CProvince* m_Owner;
};
