// The order that merges units standing together into the first of them: regiments or ships, better leaders and a
// navy's carried armies pass to it, and the others leave the game.
#pragma once

#include "military/UnitCommand.h"

#include <vector>

class CUnit;

class CMergeUnitsCommand : public CUnitListCommandOf<CMergeUnitsCommand>
{
public:
	CMergeUnitsCommand();
	// The first unit of the list takes the others.
	explicit CMergeUnitsCommand(const std::vector<CUnit*>& units);
	CMergeUnitsCommand(const CMergeUnitsCommand& other) = default;

	// Every unit exists, none twice, all armies or all navies; then the merge rules of the last unit's country: at
	// least two units, none fighting or retreating, all in the first one's province.
	bool IsValid() const override;
	// The first unit that exists takes the sub-units of the others in turn; a moving target keeps the lowest
	// progress of those heading to its next province, or none when one is not.
	void Execute() override;

	// Whether the list names the unit.
	bool Names(const CUnit& unit) const;
	// Whether the merge takes the unit into another: the list names it after its first unit.
	bool TakesAway(const CUnit& unit) const;

	// The country's merge rules for the units.
	static bool CanMergeUnits(const std::vector<CUnit*>& units);

private:
	// Moves everything of the unit into the target and removes it from the game.
	static void MergeInto(CUnit& unit, CUnit& target);

};
