/*
 * Owns heap copies of game records; one removed during a locked walk waits in m_Removed, so the
 * walk never meets a deleted record.
 */
#include "network/GameInfoList.h"

#include "network/GameInfo.h"

#include <algorithm>

CGameInfoList::~CGameInfoList()
{
	Clear();
}

CGameInfo* CGameInfoList::Append(const CGameInfo& record)
{
	CGameInfo* copy = new CGameInfo(record);
	m_Records.PushBack(copy);
	return copy;
}

void CGameInfoList::Clear()
{
	Unlock();
	m_Records.ClearOwnedList();
}

void CGameInfoList::Remove(CGameInfo* record)
{
	// A record already waiting for deletion is ignored, so removing it twice cannot delete it
	// twice.
	if (std::find(m_Removed.begin(), m_Removed.end(), record) != m_Removed.end() || !m_Records.RemoveValue(record))
		return;
	if (m_Records.IsLocked())
		m_Removed.push_back(record);
	else
		delete record;
}

void CGameInfoList::Unlock()
{
	m_Records.Unlock();
	for (CGameInfo* record : m_Removed)
		delete record;
	m_Removed.clear();
}

CGameInfo* CGameInfoList::FindSameGame(const CGameInfo& record) const
{
	for (auto* node = m_Records.GetHead(); node != nullptr; node = node->m_Next)
	{
		// During a lock, removed records are still in the chain and must be passed over.
		if (!node->m_Removed && node->m_Value->IsSameGame(record))
			return node->m_Value;
	}
	return nullptr;
}
