// Whether a country's units may take the orders that depend on the country: disbanding, moving regiments or
// ships between units, detaching a blockade, merging and scorching the earth.
#include "country/Country.h"

#include "country/Idea.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/ExpeditionaryForce.h"

#include <algorithm>

bool CCountry::CanDisbandUnit(const CUnit& unit) const
{
	return !unit.IsInCombat();
}

bool CCountry::CanTransferSubUnit(const CSubUnit& subUnit, const CUnit& unit) const
{
	// The kinds must match: a ship can join only a navy, and a regiment only a unit that is not
	// one.
	if (unit.IsInCombat() || subUnit.IsNaval() != unit.IsNavy())
		return false;
	const CUnit* holder = subUnit.GetUnit();
	// A subunit that no unit holds may join from anywhere; otherwise its present unit must be out
	// of combat and in the same province as the new one.
	return holder == nullptr || (!holder->IsInCombat() && holder->GetLocation() == unit.GetLocation());
}

bool CCountry::CanDetachBlockade(const CUnit& unit) const
{
	// One subunit is not enough, since detaching it would leave nothing behind.
	return unit.IsNavy() && !unit.IsMoving() && !unit.IsRetreating() && unit.GetNumSubUnits() > 1;
}

bool CCountry::AreUnitsTogether(const std::vector<const CUnit*>& units) const
{
	if (units.size() < 2)
		return false;
	const CProvince* place = units.front()->GetLocation();
	// The first unit is tested along with the others, so its own combat or retreat also refuses
	// the group.
	return std::all_of(units.begin(), units.end(), [place](const CUnit* unit) {
		return !unit->IsInCombat() && !unit->IsRetreating() && unit->GetLocation() == place;
	});
}

bool CCountry::AreUnitsFree(const std::vector<const CUnit*>& units) const
{
	// none_of is true for an empty list, so an empty selection has to be refused separately.
	return !units.empty() && std::none_of(units.begin(), units.end(), [](const CUnit* unit) { return unit->IsInCombat(); });
}

bool CCountry::HasUnitAt(const CCountryTag& other) const
{
	for (const CUnit* unit : m_Units)
	{
		if (HasSubUnitOfCountryOrOwn(*unit, other))
			return true;
	}
	return false;
}

bool CCountry::HasUnitAt2(const CCountryTag& other) const
{
	for (const CUnit* unit : m_Units)
	{
		if (HasSubUnitOfCountry(*unit, other))
			return true;
	}
	return false;
}

int CCountry::CanScorchEarth(const CUnit& unit) const
{
	const CProvince* province = unit.GetLocation();
	// The order of the tests decides which reason is returned when several apply.
	if (!HasIdeaAbility(IDEA_SCORCH_EARTH))
		return SCORCH_NO_IDEA;
	// A unit without a location gets the same answer as one on scorched land. This test must come
	// before the next one, which dereferences the province.
	if (province == nullptr || province->IsScorched())
		return SCORCH_ALREADY_SCORCHED;
	if (province->GetOwner().GetIndex() != m_Tag.GetIndex() || province->GetController().GetIndex() != m_Tag.GetIndex())
		return SCORCH_NOT_OWN_LAND;
	if (!m_AtWar)
		return SCORCH_AT_PEACE;
	if (unit.IsRetreating())
		return SCORCH_RETREATING;
	return SCORCH_ALLOWED;
}
