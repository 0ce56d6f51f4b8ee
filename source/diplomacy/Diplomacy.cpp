#include "diplomacy/Diplomacy.h"

#include "diplomacy/Agreement.h"
#include "gamestate/DiplomaticHistory.h"

#include <algorithm>

CDiplomacy::CDiplomacy() : m_History(std::make_unique<DiplomaticHistory>(false))
{
	m_Buckets.reserve(400);
}

CDiplomacy::~CDiplomacy()
{
	Clear();
}

void CDiplomacy::AddAgreement(CAgreement* agreement, bool owned)
{
	if (agreement == nullptr)
		return;
	const std::size_t index = static_cast<std::size_t>(std::max(agreement->GetFirst().GetIndex(), 0));
	if (m_Buckets.size() <= index)
		m_Buckets.resize(index + 1);
	m_Buckets[index].push_back(agreement);
	if (owned)
		m_Owned.emplace_back(agreement);
}

void CDiplomacy::RemoveAgreement(CAgreement* agreement)
{
	if (agreement == nullptr)
		return;
	const std::size_t index = static_cast<std::size_t>(std::max(agreement->GetFirst().GetIndex(), 0));
	if (index < m_Buckets.size())
		std::erase(m_Buckets[index], agreement);
}

void CDiplomacy::MoveAgreements(int oldIndex, const CCountryTag& newTag)
{
	const std::size_t old = static_cast<std::size_t>(std::max(oldIndex, 0));
	while (oldIndex != newTag.GetIndex() && old < m_Buckets.size() && !m_Buckets[old].empty())
	{
		CAgreement* agreement = m_Buckets[old].front();
		m_Buckets[old].erase(m_Buckets[old].begin());
		agreement->SetFirst(newTag);
		const std::size_t index = static_cast<std::size_t>(std::max(newTag.GetIndex(), 0));
		if (m_Buckets.size() <= index)
			m_Buckets.resize(index + 1);
		m_Buckets[index].push_back(agreement);
	}
	for (const auto& bucket : m_Buckets)
	{
		for (CAgreement* agreement : bucket)
		{
			if (agreement->GetSecond().GetIndex() == oldIndex)
				agreement->SetSecond(newTag);
		}
	}
}

void CDiplomacy::Clear()
{
	m_Buckets.clear();
	m_Owned.clear();
	m_History->ClearChildren();
}

const std::vector<CAgreement*>& CDiplomacy::GetAgreements(int index) const
{
	static const std::vector<CAgreement*> none;
	return index >= 0 && static_cast<std::size_t>(index) < m_Buckets.size() ? m_Buckets[static_cast<std::size_t>(index)]
																			 : none;
}

void CDiplomacy::AddHistoryEntry(CHistoryEntry* entry)
{
	m_History->TakeEntry(entry);
}
