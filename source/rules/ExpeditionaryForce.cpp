/*
 * Moves sub-units between countries while the sub-units keep their own country tags. The checks
 * share AnySubUnit and differ in the tags they compare; both transfer paths end in the receiver's
 * unit list. TransferExpeditionaryForce either hands over the whole unit or splits the matching
 * sub-units into a new one, and ReturnExpeditionaryForces runs it over a holder's units to undo a
 * loan.
 */
#include "rules/ExpeditionaryForce.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/Localise.h"

#include <algorithm>
#include <vector>

namespace
{
template <class TPredicate>
bool AnySubUnit(const CUnit& unit, TPredicate predicate)
{
	return std::any_of(unit.GetSubUnits().begin(), unit.GetSubUnits().end(), predicate);
}

// A new army or navy of the unit's kind in the province, named after the lending country and where it serves.
CUnit* CreateExpeditionaryUnit(const CUnit& unit, CProvince* province)
{
	// The casts give both branches one pointer type, since CNavy* and CArmy* do not convert to
	// each other.
	CUnit* created = unit.IsNavy() ? static_cast<CUnit*>(new CNavy()) : static_cast<CUnit*>(new CArmy());
	created->Create(CGameState::GetInstance()->NewUnitId());
	const CProvince* location = unit.GetLocation();
	created->SetName(Localise2("EXPEDITIONARY_UNIT", "WHO", unit.GetCountry().GetAdjective(), "PROVINCE",
		location != nullptr ? location->GetName() : std::string()));
	created->SetLocation(province, true);
	return created;
}
}

bool HasSubUnitOfCountryOrOwn(const CUnit& unit, const CCountryTag& country)
{
	return AnySubUnit(unit, [&](const CSubUnit* subUnit) {
		return subUnit->GetCountry() == country || subUnit->GetCountry() == unit.GetCountry();
	});
}

bool HasSubUnitOfCountry(const CUnit& unit, const CCountryTag& country)
{
	return AnySubUnit(unit, [&](const CSubUnit* subUnit) { return subUnit->GetCountry() == country; });
}

// Not the negation of HasSubUnitOfCountryOrOwn: a unit of A holding sub-units of A and C, asked
// about B, passes both.
bool HasForeignSubUnit(const CUnit& unit, const CCountryTag& country)
{
	return AnySubUnit(unit, [&](const CSubUnit* subUnit) {
		return subUnit->GetCountry() != country && subUnit->GetCountry() != unit.GetCountry();
	});
}

bool IsValidExpeditionaryArmy(const CUnit& unit, const CCountryTag& country, bool onlyCountry)
{
	if (unit.IsInCombat() || unit.IsRetreating() || unit.IsGarrison())
		return false;
	if (const CArmy* army = unit.AsArmy(); army != nullptr && (army->IsHidden() || army->IsTransported()))
		return false;
	return onlyCountry ? HasSubUnitOfCountry(unit, country) : HasSubUnitOfCountryOrOwn(unit, country);
}

void TransferExpeditionaryForce(CUnit& unit, const CCountryTag& country, bool onlyCountry, CProvince* province)
{
	CCountry* receiver = country.GetCountry();
	if (receiver == nullptr)
		return;
	if (province == nullptr)
		province = unit.GetLocation();
	// Gathered before anything moves, because RemoveSubUnit changes the list this loop walks.
	std::vector<CSubUnit*> selected;
	for (CSubUnit* subUnit : unit.GetSubUnits())
	{
		if (subUnit->GetCountry() == country || (!onlyCountry && subUnit->GetCountry() == unit.GetCountry()))
			selected.push_back(subUnit);
	}
	if (selected.empty())
		return;
	CUnit* moved = &unit;
	// A partial match splits: with 2 of 5 sub-units selected, a new unit takes the 2 and the other
	// 3 stay. With 5 of 5 the unit itself changes hands and keeps its identity.
	if (selected.size() != unit.GetSubUnits().size())
	{
		moved = CreateExpeditionaryUnit(unit, province);
		moved->SetCountry(country);
		for (CSubUnit* subUnit : selected)
		{
			unit.RemoveSubUnit(subUnit);
			moved->AddSubUnits({subUnit});
		}
		unit.RecomputeSupplyNeeds();
		moved->RecomputeSupplyNeeds();
	}
	else if (CCountry* lender = unit.GetCountry().GetCountry())
	{
		// The lender has to drop the unit before SetCountry below, after which GetCountry would
		// name the receiver.
		lender->RemoveUnit(&unit);
	}
	// The sub-units keep their own countries; only those of no country take the new one.
	moved->SetCountry(country, true);
	receiver->AppendUnit(moved);
	// A split-off unit was already placed on creation, so this mostly serves a unit handed over
	// whole.
	if (moved->GetLocation() != province)
		moved->SetLocation(province, true);
}

void ReturnExpeditionaryForces(CCountry& holder, const CCountry& owner)
{
	// Collected first, since handing over a whole unit removes it from the holder's list.
	std::vector<CUnit*> holding;
	for (CUnit* unit : holder.GetUnits())
	{
		if (HasSubUnitOfCountry(*unit, owner.GetTag()))
			holding.push_back(unit);
	}
	for (CUnit* unit : holding)
		TransferExpeditionaryForce(*unit, owner.GetTag(), true, nullptr);
}
