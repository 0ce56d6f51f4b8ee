/*
 * Answers questions about a group of units by walking a linked list and adding up or testing what
 * each unit reports. Most totals go through ForEachUnit with a small lambda, while yes-or-no tests
 * use their own loops so they can stop early. Nothing is cached, so each call walks the list again
 * and reflects the units as they are now. Fixed-point values hold 1000 raw steps per whole, which
 * is why raw sums are divided by 1000 to give integers. A few methods change the units themselves,
 * and InsertById changes the list.
 */
#include "military/UnitList.h"

#include "country/Country.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"

// Hands out units that may be modified even though the method is const: the const covers the list,
// not its members.
template <class Function>
void CUnitList::ForEachUnit(Function function) const
{
	Node* next = nullptr;
	for (Node* node = GetHead(); node != nullptr; node = next)
	{
		// The next node is read before the function runs, so the function may take the current
		// unit out of the list; it must not remove the following one.
		next = node->m_Next;
		function(*node->m_Value);
	}
}

// Keeps the list in ascending id order, provided it was so before. With ids 3 and 7 in the list, 5
// goes before the 7 and 9 goes to the end; an equal id lands after the one already there.
void CUnitList::InsertById(CUnit* unit)
{
	for (Node* node = GetHead(); node != nullptr; node = node->m_Next)
	{
		if (unit->GetPair() < node->m_Value->GetPair())
		{
			InsertBefore(unit, node);
			return;
		}
	}
	PushBack(unit);
}

CFixedPoint CUnitList::GetTotalStrength() const
{
	CFixedPoint total;
	ForEachUnit([&total](const CUnit& unit) { total += unit.GetTotalStrength(); });
	return total;
}

CFixedPoint CUnitList::GetArmyStrength() const
{
	CFixedPoint total;
	ForEachUnit([&total](const CUnit& unit) {
		if (unit.IsArmy())
			total += unit.GetTotalStrength();
	});
	return total;
}

int CUnitList::GetNavalStrength() const
{
	int total = 0;
	ForEachUnit([&total](const CUnit& unit) {
		if (unit.IsNavy())
			total += unit.GetTotalStrengthInt();
	});
	return total;
}

CFixedPoint CUnitList::GetMaxStrength() const
{
	int total = 0;
	ForEachUnit([&total](const CUnit& unit) {
		for (const CSubUnit* subUnit : unit.GetSubUnits())
			total += subUnit->GetMaxStrengthInt();
	});
	return CFixedPoint(total);
}

CFixedPoint CUnitList::GetPlannedStrength() const
{
	CFixedPoint total;
	ForEachUnit([&total](const CUnit& unit) { total += unit.GetPlannedStrength(); });
	return total;
}

int CUnitList::GetStrengthOfType(int type) const
{
	int total = 0;
	ForEachUnit([&total, type](const CUnit& unit) { total += unit.GetStrengthOfType(type); });
	return total;
}

CFixedPoint CUnitList::GetStrengthOfTypeFixed(int type) const
{
	return CFixedPoint(GetStrengthOfType(type));
}

int CUnitList::SumOfTypes(std::initializer_list<int> types) const
{
	// Walks the whole list once per type, and a type named twice would be counted twice.
	int total = 0;
	for (int type : types)
		total += GetStrengthOfType(type);
	return total;
}

CFixedPoint CUnitList::GetInfantryStrength() const
{
	return CFixedPoint(SumOfTypes({SUBUNIT_GUARD, SUBUNIT_LIGHT_INFANTRY, SUBUNIT_INFANTRY, SUBUNIT_MILITIA}));
}

int CUnitList::CountSubUnitsOfType(int type) const
{
	int count = 0;
	ForEachUnit([&count, type](const CUnit& unit) {
		for (const CSubUnit* subUnit : unit.GetSubUnits())
		{
			if (subUnit->GetType() == type)
				++count;
		}
	});
	return count;
}

int CUnitList::GetNumSubUnits() const
{
	int count = 0;
	ForEachUnit([&count](const CUnit& unit) { count += unit.GetNumSubUnits(); });
	return count;
}

int CUnitList::GetNumRegiments(const CCountryTag& country) const
{
	// A tag with index 0 or invalid letters stands for no particular country and makes the count
	// cover the armies of all of them.
	const bool anyCountry = country.GetIndex() == 0 || country.HasInvalidLetters();
	int count = 0;
	ForEachUnit([&](const CUnit& unit) {
		if (unit.IsArmy() && (anyCountry || unit.GetCountry().GetIndex() == country.GetIndex()))
			count += unit.GetNumSubUnits();
	});
	return count;
}

int CUnitList::GetNumPlannedSubUnits() const
{
	int count = 0;
	ForEachUnit([&count](const CUnit& unit) {
		if (unit.IsArmy())
			count += unit.GetPlannedSubUnits().GetCount();
	});
	return count;
}

// Mixes two measures: a navy adds its number of planned sub-units, an army its planned strength in
// whole units. The division cuts off the fraction per army, so two armies of raw 2500 add 2 each
// and give 4, not 5.
int CUnitList::GetPlannedSize() const
{
	int size = 0;
	ForEachUnit([&size](const CUnit& unit) {
		if (unit.IsNavy())
			size += unit.GetPlannedSubUnits().GetCount();
		else if (unit.IsArmy())
			size += unit.GetPlannedStrength().GetRaw() / 1000;
	});
	return size;
}

CFixedPoint CUnitList::GetTotalFrontageRaw() const
{
	CFixedPoint total;
	ForEachUnit([&total](const CUnit& unit) {
		for (const CSubUnit* subUnit : unit.GetSubUnits())
			total += subUnit->GetFrontageRaw();
	});
	return total;
}

std::int64_t CUnitList::GetSupplyUse() const
{
	std::int64_t total = 0;
	ForEachUnit([&total](const CUnit& unit) { total += unit.GetSupplyUse(); });
	return total;
}

int CUnitList::GetReinforceCost() const
{
	int total = 0;
	// Each unit's cost is cut to a whole number before it is added, so fractions of several units
	// never combine into one more.
	ForEachUnit([&total](const CUnit& unit) { total += unit.GetReinforceCost().GetRaw() / 1000; });
	return total;
}

int CUnitList::GetMaintenance() const
{
	int total = 0;
	ForEachUnit([&total](const CUnit& unit) { total += unit.GetMaintenance().GetRaw() / 1000; });
	return total;
}

int CUnitList::GetTransportSize() const
{
	int total = 0;
	ForEachUnit([&total](const CUnit& unit) { total += unit.GetTransportSize(); });
	return total;
}

int CUnitList::GetTransportCapacity() const
{
	int total = 0;
	ForEachUnit([&total](const CUnit& unit) { total += unit.GetTransportCapacity(); });
	return total;
}

int CUnitList::GetNavalTransportCapacity() const
{
	int total = 0;
	ForEachUnit([&total](const CUnit& unit) {
		if (unit.IsNavy())
			total += unit.GetTransportCapacity();
	});
	return total;
}

int CUnitList::GetPlannedTransportCapacity() const
{
	int total = 0;
	ForEachUnit([&total](const CUnit& unit) { total += unit.GetPlannedTransportCapacity(); });
	return total;
}

int CUnitList::GetWarshipCount() const
{
	// These ship counts are sums of strength by type, unlike CountSubUnitsOfType, which counts the
	// sub-units themselves.
	return SumOfTypes({SUBUNIT_BIG_SHIP, SUBUNIT_LIGHT_SHIP, SUBUNIT_GALLEY});
}

int CUnitList::GetBigShipCount() const
{
	return GetStrengthOfType(SUBUNIT_BIG_SHIP);
}

int CUnitList::GetLightShipCount() const
{
	return GetStrengthOfType(SUBUNIT_LIGHT_SHIP);
}

int CUnitList::GetGalleyCount() const
{
	return GetStrengthOfType(SUBUNIT_GALLEY);
}

int CUnitList::GetTransportShipCount() const
{
	return GetStrengthOfType(SUBUNIT_TRANSPORT);
}

void CUnitList::GetTypeCounts(CSubUnitTypeCounts& counts) const
{
	// Clears the caller's counts first, so nothing from an earlier use remains; each unit then
	// receives the same object.
	counts = CSubUnitTypeCounts();
	ForEachUnit([&counts](const CUnit& unit) { unit.GetTypeCounts(counts); });
}

// Weights each unit's morale by its number of sub-units. Three sub-units at raw 2000 and one at
// raw 4000 give (6000 + 4000) / 4 = 2500. Without sub-units the result is zero, which also avoids
// a division by zero.
CFixedPoint CUnitList::GetAverageMorale() const
{
	std::int64_t weighted = 0;
	std::int64_t count = 0;
	ForEachUnit([&](const CUnit& unit) {
		// Widened before the multiplication so that neither the product nor the sum is held to 32
		// bits.
		weighted += static_cast<std::int64_t>(unit.GetNumSubUnits()) * unit.GetMorale().GetRaw();
		count += unit.GetNumSubUnits();
	});
	return count > 0 ? CFixedPoint::FromRaw(static_cast<std::int32_t>(weighted / count)) : CFixedPoint();
}

int CUnitList::CountFieldArmies(bool mobileOnly) const
{
	int count = 0;
	ForEachUnit([&](const CUnit& unit) {
		if (!unit.IsArmy() || unit.IsGarrison())
			return;
		const CSubUnit* slowest = unit.GetSlowestSubUnit();
		// If the slowest sub-unit beats the garrison speed, the whole army does; equal speed is
		// not enough. An army with no slowest sub-unit counts only when mobility is not asked for.
		if (!mobileOnly || (slowest != nullptr && slowest->GetSpeed() > NAI::GARRISON_SPEED))
			++count;
	});
	return count;
}

bool CUnitList::AreAllHostileTo(const CUnit* unit) const
{
	// An empty list answers false, although the loop below would find no objection.
	if (unit == nullptr || IsEmpty())
		return false;
	for (const CUnit* member : *this)
	{
		if (!member->IsHostileTo(*unit))
			return false;
	}
	return true;
}

// Hostile means that the unit's own country is at war with the given one. Units of that same
// country, and units whose tag leads to no country, are not hostile.
bool CUnitList::IsHostileUnit(const CUnit& unit, const CCountryTag& country)
{
	const CCountryTag& own = unit.GetCountry();
	if (own.GetIndex() == country.GetIndex())
		return false;
	const CCountry* ownCountry = own.GetCountry();
	return ownCountry != nullptr && ownCountry->IsAtWarWith(country);
}

bool CUnitList::HasUnitAtWarWith(const CCountryTag& country) const
{
	for (const CUnit* unit : *this)
	{
		if (IsHostileUnit(*unit, country))
			return true;
	}
	return false;
}

int CUnitList::GetHostileArmyStrength(const CCountryTag& country) const
{
	CFixedPoint total;
	ForEachUnit([&](const CUnit& unit) {
		if (!unit.IsNavy() && IsHostileUnit(unit, country))
			total += unit.GetTotalStrength();
	});
	// Divides after adding, so fractions do combine: two armies of raw 2500 give 5 here.
	return total.GetRaw() / 1000;
}

int CUnitList::GetHostileArmyRegiments(const CCountryTag& country) const
{
	int count = 0;
	ForEachUnit([&](const CUnit& unit) {
		if (!unit.IsNavy() && IsHostileUnit(unit, country))
			count += unit.GetNumSubUnits();
	});
	return count;
}

int CUnitList::GetHostileNavalStrength(const CCountryTag& country) const
{
	CFixedPoint total;
	ForEachUnit([&](const CUnit& unit) {
		// Leaves out armies instead of asking for navies, the mirror image of the test in
		// GetHostileArmyStrength.
		if (!unit.IsArmy() && IsHostileUnit(unit, country))
			total += unit.GetTotalStrength();
	});
	return total.GetRaw() / 1000;
}

int CUnitList::GetHostileSubUnits(const CCountryTag& country) const
{
	int count = 0;
	ForEachUnit([&](const CUnit& unit) {
		if (IsHostileUnit(unit, country))
			count += unit.GetNumSubUnits();
	});
	return count;
}

void CUnitList::FlagUnitsWithoutAccess() const
{
	ForEachUnit([](CUnit& unit) {
		const CCountry* country = unit.GetCountry().GetCountry();
		// Units without a country or a location are passed over. The flag is only set here, so a
		// unit that has regained access keeps it until something else clears it.
		if (country != nullptr && unit.GetLocation() != nullptr && !country->CanEnterProvince(*unit.GetLocation()))
			unit.SetLeaving(true);
	});
}

void CUnitList::FillPlannedSubUnits() const
{
	ForEachUnit([](CUnit& unit) { unit.FillPlannedSubUnits(); });
}

void CUnitList::ClearPlannedSubUnits() const
{
	ForEachUnit([](CUnit& unit) { unit.ClearPlannedSubUnits(); });
}

// Needs at least two units, all out of combat, not retreating and in one place. Country and kind
// of unit are not compared.
bool CUnitList::CanMerge() const
{
	if (GetCount() < 2)
		return false;
	// The count check above guarantees a head node. Its location is the one the others must share.
	const CProvince* province = GetHead()->m_Value->GetLocation();
	for (const CUnit* unit : *this)
	{
		if (unit->IsInCombat() || unit->IsRetreating() || unit->GetLocation() != province)
			return false;
	}
	return true;
}
