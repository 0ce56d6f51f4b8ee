// A list of game descriptions, as the client node collects found games and the lobby screens list them.
#pragma once

#include "core/List.h"

#include <vector>

class CGameInfo;

class CGameInfoList
{
public:
	CGameInfoList() = default;
	CGameInfoList(const CGameInfoList&) = delete;
	CGameInfoList& operator=(const CGameInfoList&) = delete;
	~CGameInfoList();

	// Appends a copy of the record.
	CGameInfo* Append(const CGameInfo& record);
	void Clear();
	// Removes and deletes the record; while a walk has the list locked it is only marked, and
	// deleted at the unlock.
	void Remove(CGameInfo* record);
	void Lock() { m_Records.Lock(); }
	void Unlock();
	// The first record not removed of the same game (address text, port and address equal), or null.
	CGameInfo* FindSameGame(const CGameInfo& record) const;
	int GetCount() const { return m_Records.GetCount(); }
	bool IsEmpty() const { return m_Records.IsEmpty(); }
	CList<CGameInfo*>& GetRecords() { return m_Records; }
	const CList<CGameInfo*>& GetRecords() const { return m_Records; }

private:
	CList<CGameInfo*> m_Records;
	std::vector<CGameInfo*> m_Removed;
};
