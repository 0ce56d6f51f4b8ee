// The history of one war: its name, who joined and left each side and when. A war owns its history; the history
// database also lists every war's blocks and undated entries, in date order, in one shared root that it runs.
#pragma once

#include "gamestate/HistoryRoot.h"

class CWar;

class WarHistory : public CHistoryRoot
{
public:
	// The root of a war, which owns what it reads, or with no war the database's shared root, which owns nothing.
	WarHistory(CWar* owner, WarHistory* shared);

	int GetFamily() const override { return FAMILY_WAR; }
	int GetType() const override;
	void ReadKeyword(CHistoryEntry& container, CScriptReader& reader) override;
	// A war's root also lists what it takes in the shared root.
	void TakeEntry(CHistoryEntry* child) override;
	void SetSharedRoot(WarHistory* shared) { m_Shared = shared; }
	// Deletes the events dated after the date, and takes them out of the shared root.
	void RemoveAfter(const CDate& date);
	// Takes every event out of the shared root.
	void LeaveSharedRoot();
	CWar* GetOwner() const { return m_Owner; }

private:
	// A "battle" block: the event owns the battle result it reads.
	void ReadBattle(CHistoryEntry& container, CScriptReader& reader);

	CWar* m_Owner;
	WarHistory* m_Shared;
};
