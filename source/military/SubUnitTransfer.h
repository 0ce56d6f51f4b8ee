// Regrouping regiments and ships between units: moving one with its share of supply (and, on a merge, the better
// leaders), the order in which a split deals them out, the pick of a supply guard, and a new unit raised beside an
// existing one to take what is detached.
#pragma once

#include <vector>

class CArmy;
class CSubUnit;
class CUnit;

// Moves the sub-unit into the target with its share of the source's supply; without a source the target just
// takes it. With takeLeaders, the source's leaders that are better than the target's move over as well.
void TransferSubUnit(CSubUnit& subUnit, CUnit* from, CUnit& to, bool takeLeaders);
// Each of the source's real leaders whose total skill is strictly greater than that of the target's leader in the
// same slot takes that slot; the target's leader there is let go.
void TakeBetterLeaders(CUnit& from, CUnit& to);
// Split order: the higher type first, then the stronger.
bool CompareSubUnitsForSplit(const CSubUnit* a, const CSubUnit* b);
// The regiment best suited to guard the supply lines: type weight times flank weight times its share of full
// strength, the first strictly best score above 0; null when none scores.
CSubUnit* PickSupplyGuardSubUnit(const CArmy& army);
// An army, not retreating, whose slowest regiments are some but not all of its regiments.
bool CanDetachSlowest(const CUnit* unit);
// A new army or navy of the source's country beside it, named from the country's names, aboard the source's navy
// when both are armies; it is added to the country before or after it takes its place, as the caller asks.
CUnit* CreateUnitBeside(CUnit& source, bool navy, bool placeBeforeAdding);
// Moves each sub-unit from the source into the new unit, then lets the new unit meet any enemy where it stands.
void DetachInto(CUnit& source, CUnit& created, const std::vector<CSubUnit*>& subUnits);
