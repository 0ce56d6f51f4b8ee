/*
 * Moves regiments and ships between units and raises the new units that take them. TransferSubUnit
 * is the core: it carries the sub-unit's part of the supply along, and DetachInto repeats it for a
 * list. A split or detachment first needs CreateUnitBeside for an empty unit, then DetachInto to
 * fill it.
 */
#include "military/SubUnitTransfer.h"

#include "core/FixedPoint.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "military/Army.h"
#include "military/CombatManager.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/SubUnitType.h"

namespace
{
// Guard, infantry, militia, light infantry, cavalry, artillery, service; ships weigh nothing.
constexpr CFixedPoint SUPPLY_GUARD_TYPE_WEIGHTS[NUM_SUBUNIT_TYPES] = {CFixedPoint::FromRaw(1000),
	CFixedPoint::FromRaw(3000), CFixedPoint::FromRaw(5000), CFixedPoint::FromRaw(4000), CFixedPoint::FromRaw(500),
	CFixedPoint::FromRaw(20), CFixedPoint::FromRaw(10)};
// Centre, left, right, reserves.
constexpr CFixedPoint SUPPLY_GUARD_FLANK_WEIGHTS[CUnit::NUM_FLANKS] = {CFixedPoint::FromRaw(1000),
	CFixedPoint::FromRaw(1000), CFixedPoint::FromRaw(1000), CFixedPoint::FromRaw(10000)};

// Entries the table leaves out, those of the ships, are zero like an out-of-range type, so a ship
// scores 0 and is not picked.
CFixedPoint SupplyGuardTypeWeight(int type)
{
	return type >= 0 && type < NUM_SUBUNIT_TYPES ? SUPPLY_GUARD_TYPE_WEIGHTS[type] : CFixedPoint();
}
}

void TransferSubUnit(CSubUnit& subUnit, CUnit* from, CUnit& to, bool takeLeaders)
{
	if (from == nullptr)
	{
		to.AddSubUnits({&subUnit});
		to.RecomputeSupplyNeeds();
		return;
	}
	// Worked out before the source recomputes, as the division needs the capacity with the
	// sub-unit still in it. Stock 30, sub-unit capacity 20 and unit capacity 60 give 30 x 20 / 60
	// = 10.
	const CFixedPoint share = FixedQuotient(CFixedPoint(from->GetSupplyValue()) * subUnit.GetSupplyCapacity(),
		CFixedPoint(from->GetSupplyCapacity()));
	const int whole = share.GetRaw() / 1000;
	from->RemoveSubUnit(&subUnit);
	from->AddSupply(-whole);
	from->RecomputeSupplyNeeds();
	to.AddSubUnits({&subUnit});
	// The capacity must grow before the supply arrives, because AddSupply cuts the stock off at
	// the capacity.
	to.RecomputeSupplyNeeds();
	to.AddSupply(whole);
	if (takeLeaders)
		TakeBetterLeaders(*from, to);
}

void TakeBetterLeaders(CUnit& from, CUnit& to)
{
	for (int slot = 0; slot < CUnit::NUM_LEADER_SLOTS; ++slot)
	{
		CLeader* candidate = from.GetFlankLeader(slot);
		CLeader* current = to.GetFlankLeader(slot);
		if (!candidate->IsReal() || candidate->GetTotalSkill() <= current->GetTotalSkill())
			continue;
		current->Detach();
		to.SetFlankLeader(slot, candidate);
	}
}

// Equal type and strength give false both ways, as a strict ordering for std::sort must.
bool CompareSubUnitsForSplit(const CSubUnit* a, const CSubUnit* b)
{
	if (a->GetType() != b->GetType())
		return a->GetType() > b->GetType();
	return a->GetStrength() > b->GetStrength();
}

CSubUnit* PickSupplyGuardSubUnit(const CArmy& army)
{
	CSubUnit* pick = nullptr;
	CFixedPoint best;
	for (int flank = 0; flank < CUnit::NUM_FLANKS; ++flank)
	{
		for (CSubUnit* subUnit : army.GetFlankSubUnits(flank))
		{
			// A half-strength infantry regiment in reserve scores 3 x 10 x 0.5 = 15 and beats a
			// full militia regiment in the centre with 5 x 1 x 1 = 5.
			const CFixedPoint share = FixedQuotient(subUnit->GetStrength(), CFixedPoint(subUnit->GetMaxStrengthInt()));
			const CFixedPoint score = SupplyGuardTypeWeight(subUnit->GetType()) * SUPPLY_GUARD_FLANK_WEIGHTS[flank] * share;
			if (score > best)
			{
				best = score;
				pick = subUnit;
			}
		}
	}
	return pick;
}

bool CanDetachSlowest(const CUnit* unit)
{
	if (unit == nullptr || unit->IsNavy() || unit->IsRetreating())
		return false;
	const std::size_t slowest = unit->GetSlowestSubUnits().size();
	// Two slowest of five can go; with all five equally fast the source would be left empty.
	return slowest > 0 && slowest < unit->GetSubUnits().size();
}

CUnit* CreateUnitBeside(CUnit& source, bool navy, bool placeBeforeAdding)
{
	CUnit* created = navy ? static_cast<CUnit*>(new CNavy()) : static_cast<CUnit*>(new CArmy());
	created->Create(CGameState::GetInstance()->NewUnitId());
	CCountry* country = source.GetCountry().GetCountry();
	CProvince* location = source.GetLocation();
	if (location != nullptr)
		created->SetName(country->GetNewUnitName(navy, *location));
	if (placeBeforeAdding)
		created->SetLocation(location, true);
	country->AddUnit(created);
	if (!placeBeforeAdding)
		created->SetLocation(location, true);
	const CArmy* sourceArmy = source.AsArmy();
	// An army raised from one at sea has to board the same navy.
	if (created->IsArmy() && sourceArmy != nullptr && sourceArmy->IsTransported())
		sourceArmy->GetTransport()->AddArmy(created->AsArmy());
	return created;
}

// The list must not be the source's own, which shrinks with each transfer. The fight check waits
// until the new unit is complete.
void DetachInto(CUnit& source, CUnit& created, const std::vector<CSubUnit*>& subUnits)
{
	for (CSubUnit* subUnit : subUnits)
		TransferSubUnit(*subUnit, &source, created, false);
	CGameState::GetInstance()->GetCombatManager().CheckUnit(created, source.GetLocation());
}
