/*
 * Merges a list of units into one of them. IsValid judges the list strictly, while Execute drops
 * the units that no longer exist and goes on with the rest, so the target is the first survivor.
 * MergeInto then empties each other unit into the target and removes it from the game. The
 * target's movement is read before the first transfer and its progress is set after the last.
 */
#include "military/MergeUnitsCommand.h"

#include "gamestate/GameState.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnitTransfer.h"
#include "military/Unit.h"
#include "script/Keywords.h"

#include <algorithm>

CMergeUnitsCommand::CMergeUnitsCommand()
	: CUnitListCommandOf(KEYWORD_MERGE_UNITS)
{
}

CMergeUnitsCommand::CMergeUnitsCommand(const std::vector<CUnit*>& units)
	: CUnitListCommandOf(KEYWORD_MERGE_UNITS, units)
{
}

bool CMergeUnitsCommand::IsValid() const
{
	if (m_Units.size() > MAX_LISTED_UNITS)
		return false;
	const std::vector<CUnit*> units = ResolveUnits(m_Units);
	// The search covers only the entries before this one: in the list A, B, A the third finds the
	// first and the order fails. The null test comes first, so front() is known to exist by the
	// time IsNavy is asked of it.
	for (auto unit = units.begin(); unit != units.end(); ++unit)
	{
		// A unit merged into itself would take its own regiments for ever; armies and navies do not mix.
		if (*unit == nullptr || std::find(units.begin(), unit, *unit) != unit ||
			(*unit)->IsNavy() != units.front()->IsNavy())
			return false;
	}
	return CanMergeUnits(units);
}

bool CMergeUnitsCommand::Names(const CUnit& unit) const
{
	const std::vector<CUnit*> units = ResolveUnits(m_Units);
	return std::find(units.begin(), units.end(), &unit) != units.end();
}

bool CMergeUnitsCommand::TakesAway(const CUnit& unit) const
{
	const std::vector<CUnit*> units = ResolveUnits(m_Units);
	// The size test keeps begin() + 1 within an empty list.
	return units.size() > 1 && std::find(units.begin() + 1, units.end(), &unit) != units.end();
}

// Expects a list without null entries; IsValid has refused those before it calls.
bool CMergeUnitsCommand::CanMergeUnits(const std::vector<CUnit*>& units)
{
	if (units.size() < 2)
		return false;
	const CProvince* place = units.front()->GetLocation();
	return std::none_of(units.begin(), units.end(), [place](const CUnit* unit) {
		return unit->IsInCombat() || unit->IsRetreating() || unit->GetLocation() != place;
	});
}

void CMergeUnitsCommand::Execute()
{
	std::vector<CUnit*> units = ResolveUnits(m_Units);
	units.erase(std::remove(units.begin(), units.end(), nullptr), units.end());
	if (units.empty())
		return;
	CUnit* target = units.front();
	const bool moving = target->IsMoving();
	const CProvince* next = target->GetNextProvince();
	CFixedPoint progress = target->GetMovementProgress();
	for (auto unit = units.begin() + 1; unit != units.end(); ++unit)
	{
		if (*unit == target)
			continue;
		// With the target at 5 and a second unit at 3 towards the same province, progress becomes
		// 3. A third unit that stands still or heads elsewhere sets it to zero.
		progress = (*unit)->IsMoving() && (*unit)->GetNextProvince() == next
			? std::min(progress, (*unit)->GetMovementProgress())
			: CFixedPoint();
		MergeInto(**unit, *target);
	}
	if (moving)
		target->SetMovementProgress(progress);
}

void CMergeUnitsCommand::MergeInto(CUnit& unit, CUnit& target)
{
	// The loop ends only because each transfer takes the front sub-unit out of the unit.
	while (unit.GetNumSubUnits() > 0)
		TransferSubUnit(*unit.GetSubUnits().front(), &unit, target, true);
	if (CNavy* from = unit.AsNavy(), *to = target.AsNavy(); from != nullptr && to != nullptr)
	{
		// AddArmy takes the army out of the old navy's list, so the loop that moves them runs over
		// a copy.
		std::vector<CArmy*> carried;
		for (CArmy* army : from->GetArmies())
			carried.push_back(army);
		for (CArmy* army : carried)
			to->AddArmy(army);
	}
	// Comes last, when the sub-units and carried armies already belong to the target.
	CGameState::GetInstance()->RemoveUnit(&unit);
}
