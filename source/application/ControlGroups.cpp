/*
 * Groups hold ids in place of pointers, so a unit that goes leaves nothing dangling; each recall
 * looks the units up anew.
 */
#include "application/ControlGroups.h"

#include "military/Unit.h"
#include "script/IdRegistry.h"

#include <algorithm>

void CControlGroups::Store(int group, const std::vector<CUnit*>& units)
{
	if (group < 0 || group >= GROUP_COUNT || units.empty())
		return;
	std::vector<CIdPair>& ids = m_Groups[static_cast<std::size_t>(group)];
	// The new list replaces the old one; a unit may stand in several groups.
	ids.clear();
	for (const CUnit* unit : units)
		ids.push_back(unit->GetPair());
}

std::vector<CUnit*> CControlGroups::Recall(int group) const
{
	std::vector<CUnit*> units;
	if (group < 0 || group >= GROUP_COUNT)
		return units;
	for (const CIdPair& id : m_Groups[static_cast<std::size_t>(group)])
	{
		// The cast also drops an id whose object is no unit.
		if (auto* unit = dynamic_cast<CUnit*>(FindObjectById(id)))
			units.push_back(unit);
	}
	return units;
}

int CControlGroups::GetGroupOfUnit(const CUnit& unit) const
{
	for (int group = 0; group < GROUP_COUNT; ++group)
	{
		const std::vector<CIdPair>& ids = m_Groups[static_cast<std::size_t>(group)];
		if (std::find(ids.begin(), ids.end(), unit.GetPair()) != ids.end())
			return group;
	}
	return -1;
}

bool CControlGroups::IsEmpty(int group) const
{
	// A group whose stored units are all gone still counts as filled, since only ids are looked
	// at.
	return group < 0 || group >= GROUP_COUNT || m_Groups[static_cast<std::size_t>(group)].empty();
}
