// The lists of armies and navies that countries, provinces, combat sides and the selection hold, with the sums
// and counts taken over them; a list does not own its units.
#pragma once

#include "core/FixedPoint.h"
#include "core/List.h"

#include <cstdint>
#include <initializer_list>

class CCountryTag;
class CSubUnitTypeCounts;
class CUnit;

class CUnitList : public CList<CUnit*>
{
public:
	// Takes the unit in before the first unit of a higher id ({type, id}): a country's, a province's and a port's
	// units are walked in the same order on every machine, and in a game loaded from a save, whichever order they
	// came in.
	void InsertById(CUnit* unit);

	// Sums over every unit; 0 for an empty list.
	CFixedPoint GetTotalStrength() const;
	CFixedPoint GetArmyStrength() const;
	int GetNavalStrength() const;
	CFixedPoint GetMaxStrength() const;
	CFixedPoint GetPlannedStrength() const;
	int GetStrengthOfType(int type) const;
	CFixedPoint GetStrengthOfTypeFixed(int type) const;
	// Guards, light infantry, infantry and militia.
	CFixedPoint GetInfantryStrength() const;
	int CountSubUnitsOfType(int type) const;
	int GetNumSubUnits() const;
	// The regiments of the country's armies; of every army for no country or "XXX".
	int GetNumRegiments(const CCountryTag& country) const;
	int GetNumPlannedSubUnits() const;
	// Planned ships of navies, planned whole men of armies.
	int GetPlannedSize() const;
	CFixedPoint GetTotalFrontageRaw() const;
	std::int64_t GetSupplyUse() const;
	// Each unit's value in whole units, cut before it is added.
	int GetReinforceCost() const;
	int GetMaintenance() const;
	int GetTransportSize() const;
	int GetTransportCapacity() const;
	int GetNavalTransportCapacity() const;
	int GetPlannedTransportCapacity() const;
	// Whole ships of the fighting types, and of each ship type.
	int GetWarshipCount() const;
	int GetBigShipCount() const;
	int GetLightShipCount() const;
	int GetGalleyCount() const;
	int GetTransportShipCount() const;
	// Clears the record, then adds every unit's counts.
	void GetTypeCounts(CSubUnitTypeCounts& counts) const;

	// Morale weighed by the number of sub-units; 0 without sub-units.
	CFixedPoint GetAverageMorale() const;
	// Armies that are no garrisons; with mobileOnly, only those faster than the define GARRISON_SPEED.
	int CountFieldArmies(bool mobileOnly) const;
	// Every unit of the list is hostile to the unit; false for no unit or an empty list.
	bool AreAllHostileTo(const CUnit* unit) const;
	// Units of other countries at war with the country (rebels are at war with everybody).
	bool HasUnitAtWarWith(const CCountryTag& country) const;
	int GetHostileArmyStrength(const CCountryTag& country) const;
	int GetHostileArmyRegiments(const CCountryTag& country) const;
	int GetHostileNavalStrength(const CCountryTag& country) const;
	int GetHostileSubUnits(const CCountryTag& country) const;
	// Marks the units whose country may not stand where they stand as leaving.
	void FlagUnitsWithoutAccess() const;
	void FillPlannedSubUnits() const;
	void ClearPlannedSubUnits() const;
	// At least two units, all out of combat, not retreating and in the first one's province.
	bool CanMerge() const;

private:
	// Calls the function for every unit, the next node read first so that the function may remove the unit.
	template <class Function>
	void ForEachUnit(Function function) const;
	// The whole strength of the units' sub-units of the types.
	int SumOfTypes(std::initializer_list<int> types) const;
	static bool IsHostileUnit(const CUnit& unit, const CCountryTag& country);
};
