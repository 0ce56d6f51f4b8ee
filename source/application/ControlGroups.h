// The player's ten control groups: the digit keys store the units of the army and navy list in a group, or recall a
// group into the selection; units are kept by id, so a unit that is gone is skipped.
#pragma once

#include "core/IdPair.h"

#include <array>
#include <vector>

class CUnit;

class CControlGroups
{
public:
	static constexpr int GROUP_COUNT = 10;

	// Group n holds the ids of the units; an empty list leaves the group as it was.
	void Store(int group, const std::vector<CUnit*>& units);
	// The units of group n that still exist, in the order they were stored.
	std::vector<CUnit*> Recall(int group) const;
	// The first group, 0 to 9, that holds the unit; -1 when none does.
	int GetGroupOfUnit(const CUnit& unit) const;
	bool IsEmpty(int group) const;

	// The group recalled last; -1 before the first recall and after the selection changed by hand.
	int GetLastRecalled() const { return m_LastRecalled; }
	void SetLastRecalled(int group) { m_LastRecalled = group; }
	void ForgetRecalled() { m_LastRecalled = -1; }

private:
	std::array<std::vector<CIdPair>, GROUP_COUNT> m_Groups;
	int m_LastRecalled = -1;
};
