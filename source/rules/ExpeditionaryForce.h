// Expeditionary forces: regiments and ships that one country lends to another keep their own country while they
// serve in the other's units. These checks tell whether a unit may take part in sending or returning such a force,
// and the transfer hands the sub-units of a country over to it as a unit of its own.
#pragma once

class CCountry;
class CCountryTag;
class CProvince;
class CUnit;

// Some sub-unit belongs to the country or to the country of the unit it serves in.
bool HasSubUnitOfCountryOrOwn(const CUnit& unit, const CCountryTag& country);
// Some sub-unit belongs to the country.
bool HasSubUnitOfCountry(const CUnit& unit, const CCountryTag& country);
// Some sub-unit belongs neither to the country nor to the country of the unit it serves in.
bool HasForeignSubUnit(const CUnit& unit, const CCountryTag& country);
// Not fighting or retreating, not a hidden or carried army, not a garrison, and holding sub-units of the country
// (or, without onlyCountry, of the country or its own).
bool IsValidExpeditionaryArmy(const CUnit& unit, const CCountryTag& country, bool onlyCountry);
// The unit's sub-units of the country (and, without onlyCountry, its own country's) go to the country: as the unit
// itself when they are all of it, else as a new unit of the same kind named after the lending country and the
// province. The unit handed over stands in the province given, or where the unit stood.
void TransferExpeditionaryForce(CUnit& unit, const CCountryTag& country, bool onlyCountry, CProvince* province);
// Each unit of the first country that holds sub-units of the second gives them back to it.
void ReturnExpeditionaryForces(CCountry& holder, const CCountry& owner);
