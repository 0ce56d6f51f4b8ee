// How a war goes for a country: how much of its land and of its cores others hold, and whether it rules the sea.
#include "country/Country.h"

#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Area.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/ModifierKey.h"
#include "rules/Brigade.h"
#include "rules/Culture.h"
#include "rules/Defines.h"
#include "rules/RebelFaction.h"
#include "rules/RebelType.h"
#include "rules/SubUnitDefinition.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Weights for GetControlShare. Only their proportions matter: a city counts as ten other
// provinces, a core five times as much, and the capital has a fixed weight equal to five core
// cities.
constexpr std::int64_t CITY_WEIGHT = 10000;
constexpr std::int64_t LAND_WEIGHT = 1000;
constexpr std::int64_t CORE_FACTOR = 5;
constexpr std::int64_t CAPITAL_WEIGHT = 250000;
constexpr CFixedPoint CAPITAL_LOST_SHARE = CFixedPoint::FromRaw(100);
// Enemy fleets of this many warships or fewer never contest the sea.
constexpr int FEW_WARSHIPS = 2;
constexpr CFixedPoint SUPERIORITY_RATIO = CFixedPoint::FromRaw(900);

// Marks a cached quality as out of date; it equals -1.
constexpr CFixedPoint STALE_QUALITY = CFixedPoint::FromRaw(-1000);
// Combat phases that the quality averages over: bombard, combat and pursuit.
constexpr int QUALITY_PHASES = 3;

// Limits a 64-bit sum to what 32 bits can hold, so that the cast that follows cannot wrap around.
std::int64_t ToRaw(std::int64_t thousandths)
{
	return std::clamp<std::int64_t>(thousandths, INT32_MIN, INT32_MAX);
}

const CProvince* ProvinceWithId(int id)
{
	return CGameState::GetInstance()->FindProvince(id);
}

// Province values, whole, of the provinces that count, and of those the country controls.
struct SValueShare
{
	std::int64_t total = 0;
	std::int64_t held = 0;
};
}

// Gives the percentage of the country's land, by weight, that others control, from 0 to 100. With
// sameContinent, only provinces on the capital's continent count.
CFixedPoint CCountry::GetControlShare(bool countSieges, bool sameContinent) const
{
	if (!m_Tag.IsValid() || m_Tag.IsRebel())
		return CFixedPoint();
	const CProvince* capital = ProvinceWithId(m_Capital);
	const CContinent* home = capital != nullptr ? capital->GetContinent() : nullptr;
	std::int64_t total = 0;
	std::int64_t held = 0;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = ProvinceWithId(id);
		if (province == nullptr || (sameContinent && province->GetContinent() != home))
			continue;
		std::int64_t weight = province->IsCity() ? CITY_WEIGHT : LAND_WEIGHT;
		if (province->IsCoreOf(m_Tag))
			weight *= CORE_FACTOR;
		// Replaces the weight instead of adding to it, so the capital weighs the same whether or
		// not it is a city or a core.
		if (id == m_Capital)
			weight = CAPITAL_WEIGHT;
		total += weight;
		const CCountryTag& controller = province->GetController();
		// When sieges count, a province the country still controls is taken as lost while it is
		// under siege.
		bool others = controller.GetIndex() != m_Tag.GetIndex() || (countSieges && province->HasSiege());
		// In the same-continent view, land held by rebels does not count as lost, even under
		// siege.
		if (sameContinent && controller.IsRebel())
			others = false;
		held += others ? weight : 0;
	}
	// A raw -1 tells "no province to measure" apart from zero, which means nothing is lost.
	if (total == 0)
		return CFixedPoint::FromRaw(-1);
	// Multiplies before dividing to keep the fraction. A capital held and one core city lost give
	// 50000 of 300000, raw 16666, or 16.666 percent.
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(held * 100 * 1000 / total));
}

// Gives the part of its cores that a country at war does not control, from 0 to 1, plus 0.1 when
// the capital is lost. At peace it is zero.
CFixedPoint CCountry::GetCoreControlShare() const
{
	if (!m_AtWar)
		return CFixedPoint();
	const CProvince* capital = ProvinceWithId(m_Capital);
	const CContinent* home = capital != nullptr ? capital->GetContinent() : nullptr;
	const CArea* capitalArea = capital != nullptr ? capital->GetArea() : nullptr;
	const CCultureGroup* group = m_PrimaryCulture != nullptr ? m_PrimaryCulture->GetGroup() : nullptr;
	SValueShare culture;
	SValueShare nearby;
	for (int id : m_CoreProvinces)
	{
		const CProvince* province = ProvinceWithId(id);
		if (province == nullptr)
			continue;
		const std::int64_t value = province->GetValue();
		const std::int64_t heldValue = province->GetController().GetIndex() == m_Tag.GetIndex() ? value : 0;
		const CCulture* provinceCulture = province->GetCulture();
		// This set takes cores whoever owns them, so land lost before the war counts too. The
		// second set below takes only owned cores in or next to the capital's area.
		if (group != nullptr && provinceCulture != nullptr && provinceCulture->GetGroup() == group &&
			province->GetContinent() == home)
		{
			culture.total += value;
			culture.held += heldValue;
		}
		const CArea* area = province->GetArea();
		const bool nearCapital = area != nullptr && capitalArea != nullptr && (area == capitalArea || capitalArea->BordersArea(area));
		if (province->GetOwner().GetIndex() == m_Tag.GetIndex() && nearCapital)
		{
			nearby.total += value;
			nearby.held += heldValue;
		}
	}
	// The cores near the capital serve only when no core of the culture group on the home
	// continent has any value.
	const SValueShare& used = culture.total != 0 ? culture : nearby;
	// At least 1, so the division below is defined. When neither set has any value, nothing is
	// held and the share is a full 1.
	const std::int64_t total = std::max<std::int64_t>(used.total, 1);
	// Holding 30 of 40 gives raw 750 and a share of 0.25, or 0.35 with the capital lost.
	CFixedPoint share = CFixedPoint(1) - CFixedPoint::FromRaw(static_cast<std::int32_t>(used.held * 1000 / total));
	if (capital != nullptr && capital->GetController().GetIndex() != m_Tag.GetIndex())
		share += CAPITAL_LOST_SHARE;
	return share;
}

namespace
{
// Every brigade under construction in the country's owned provinces (without a siege when asked).
template <typename Function>
void ForEachBrigadeUnderConstruction(const CCountry& country, bool skipSieges, Function function)
{
	for (int id : country.GetOwnedProvinces())
	{
		const CProvince* province = ProvinceWithId(id);
		if (province == nullptr || (skipSieges && province->HasSiege()))
			continue;
		for (const auto& item : province->GetConstructions())
		{
			// The list holds other kinds of construction too; the cast picks out the military
			// ones.
			const auto* military = dynamic_cast<const CMilitaryConstruction*>(item.get());
			if (military != nullptr && military->GetBrigade() != nullptr)
				function(*military->GetBrigade());
		}
	}
}

// Regiments of the armies standing in the area's provinces.
template <typename Function>
void ForEachArmyIn(const CArea& area, Function function)
{
	for (const CProvince* province : area.GetProvinces())
	{
		for (const CUnit* unit : province->GetUnits())
		{
			if (unit->IsArmy())
				function(*unit);
		}
	}
}
}

// Ships being built count as well, one for each brigade, even in provinces under siege.
int CCountry::CountWarships() const
{
	int warships = m_Units.GetWarshipCount();
	ForEachBrigadeUnderConstruction(*this, false, [&warships](const CBrigade& brigade) {
		warships += brigade.IsNaval() && !brigade.GetDefinition().IsTransport() ? 1 : 0;
	});
	return warships;
}

// Sets the warships of all countries at war with this one, added together, against its own alone;
// allies' fleets are not counted.
bool CCountry::HasNavalSuperiority() const
{
	int enemy = 0;
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		if (other != nullptr && other != this && GetWarWith(other->GetTag()) != nullptr)
			enemy += other->CountWarships();
	}
	if (enemy <= FEW_WARSHIPS)
		return true;
	const int own = CountWarships();
	// Has to come before the division, which would otherwise be by zero.
	if (own == 0)
		return false;
	// The ratio must stay below 0.9: 8 enemy warships against 10 pass, 9 against 10 do not.
	return CFixedPoint(enemy) / CFixedPoint(own) < SUPERIORITY_RATIO;
}

// Worked out on first use and kept until the value is marked stale again. A country without units
// gets zero, which is not stored, so the quality is computed once it has some.
CFixedPoint CCountry::GetLandQuality() const
{
	if (m_LandQuality == STALE_QUALITY)
	{
		if (m_Units.IsEmpty())
			return CFixedPoint();
		m_LandQuality = ComputeQuality(false);
	}
	return m_LandQuality;
}

CFixedPoint CCountry::GetNavalQuality() const
{
	if (m_NavalQuality == STALE_QUALITY)
	{
		if (m_Units.IsEmpty())
			return CFixedPoint();
		m_NavalQuality = ComputeQuality(true);
	}
	return m_NavalQuality;
}

// Averages the attack and defence of the army or navy, weighted by strength, and takes initiative
// as a plain average per subunit. Morale is then added as a distance from 1.5. An average subunit
// comes out near 1.
CFixedPoint CCountry::ComputeQuality(bool naval) const
{
	// Sums in thousandths, in 64 bits.
	std::int64_t strength = 0;
	std::int64_t attack = 0;
	std::int64_t defence = 0;
	std::int64_t initiative = 0;
	std::int64_t count = 0;
	for (const CUnit* unit : m_Units)
	{
		if (unit->IsNavy() != naval)
			continue;
		for (const CSubUnit* subUnit : unit->GetSubUnits())
		{
			const int type = subUnit->GetType();
			const std::int64_t weight = subUnit->GetStrength().GetRaw();
			// Experience of 50 gives 1500, a factor of 1.5.
			const std::int64_t experience = 1000 + subUnit->GetExperience().GetRaw() / 100;
			const CFixedPoint attackModifier = m_Modifier.GetValue(MODIFIER_FIRST_ATTACK + type);
			const CFixedPoint defenceModifier = m_Modifier.GetValue(MODIFIER_FIRST_DEFENSE + type);
			const CFixedPoint initiativeModifier = m_Modifier.GetValue(MODIFIER_FIRST_INITIATIVE + type);
			// Each factor is in thousandths, so each product is divided by 1000 again. Strength
			// 1.000 with a modifier of 0.1 and experience 50 gives 1000, 1100, then 1650.
			const std::int64_t defenceWeight = weight * (1000 + defenceModifier.GetRaw()) / 1000 * experience / 1000;
			const std::int64_t attackWeight = weight * (1000 + attackModifier.GetRaw()) / 1000 * experience / 1000;
			strength += weight;
			// Ships count by strength, modifiers and experience alone; for land units their own
			// values in each combat phase are multiplied in as well.
			if (naval)
			{
				defence += defenceWeight;
				attack += attackWeight;
				initiative += initiativeModifier.ToInt();
			}
			else
			{
				std::int64_t phaseAttack = 0;
				std::int64_t phaseDefence = 0;
				// Counted once per phase, because the sum is divided by the number of phases
				// further down.
				std::int64_t phaseInitiative = std::int64_t{initiativeModifier.GetRaw() / 1000} * QUALITY_PHASES;
				for (int phase = 0; phase < QUALITY_PHASES; ++phase)
				{
					phaseAttack += subUnit->GetAttack(phase).GetRaw();
					phaseDefence += subUnit->GetDefense(phase).GetRaw();
					phaseInitiative += subUnit->GetInitiative(phase);
				}
				defence += phaseDefence * defenceWeight / 1000 / QUALITY_PHASES;
				attack += phaseAttack * attackWeight / 1000 / QUALITY_PHASES;
				initiative += phaseInitiative / QUALITY_PHASES;
			}
			++count;
		}
	}
	// Without any strength there is nothing to divide by, and the averages become -1 thousandth.
	const std::int64_t averageAttack = strength != 0 ? attack * 1000 / strength : -1;
	const std::int64_t averageDefence = strength != 0 ? defence * 1000 / strength : -1;
	const std::int64_t morale = (naval ? GetNavalMorale() : GetLandMorale()).GetRaw();
	std::int64_t quality = 1000;
	if (naval)
	{
		// Initiative lowers the result: an average of 5 takes off 0.5. Morale of 2.5 adds 0.25.
		quality += averageAttack + averageDefence / 2 - (count != 0 ? initiative * 1000 / count / 10 : 0) + 250 * (morale - 1500) / 1000;
	}
	else
	{
		// Attack is measured from 0.5 and defence, at half weight, from 0.75. Attack 0.6, defence
		// 0.95, initiative 3 and morale 2.5 give 1000 + 100 + 100 - 100 + 500 = 1600, a quality of
		// 1.6.
		quality += (averageAttack - 500) + (averageDefence - 750) / 2 - (count != 0 ? initiative * 1000 / (30 * count) : 0) +
			500 * (morale - 1500) / 1000;
	}
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(ToRaw(quality)));
}

int CCountry::CountTransports() const
{
	int transports = m_Units.GetTransportShipCount();
	ForEachBrigadeUnderConstruction(*this, false, [&transports](const CBrigade& brigade) {
		transports += brigade.IsNaval() && brigade.GetDefinition().IsTransport() ? 1 : 0;
	});
	return transports;
}

int CCountry::GetTransportCapacity() const
{
	int capacity = m_Units.GetNavalTransportCapacity();
	ForEachBrigadeUnderConstruction(*this, false, [&capacity](const CBrigade& brigade) {
		// Adds the brigade's own count, where CountTransports adds one for each brigade.
		capacity += brigade.IsNaval() && brigade.GetDefinition().IsTransport() ? brigade.GetCount() : 0;
	});
	return capacity;
}

// The out parameter is reset here and counts only land brigades still being built that are slower
// than garrison speed. Construction under siege is left out of both numbers.
int CCountry::CountSubUnitsWithConstruction(int& belowGarrisonSpeed) const
{
	int count = m_Units.GetNumSubUnits();
	belowGarrisonSpeed = 0;
	ForEachBrigadeUnderConstruction(*this, true, [&](const CBrigade& brigade) {
		if (brigade.IsNaval())
			return;
		++count;
		belowGarrisonSpeed += brigade.GetSpeed() < NAI::GARRISON_SPEED ? 1 : 0;
	});
	return count;
}

bool CCountry::IsRebelFriend(const CUnit& unit) const
{
	const CRebelFaction* faction = CGameState::GetInstance()->GetRebelFactionOfUnit(unit);
	const CRebelType* type = faction != nullptr ? faction->GetType() : nullptr;
	return type != nullptr && type->GetFriend().IsValid() && type->GetFriend().GetIndex() == m_Tag.GetIndex();
}

// Judges whether a landing can succeed, by the regiments in the area and its neighbours and by the
// room on the ships. An ownStrength of zero or more is the force to be sent, on top of regiments
// already there; a negative one means all other armies of the country.
bool CCountry::CanInvadeArea(const CArea* area, int ownStrength) const
{
	static constexpr CFixedPoint DEFENDED_SHARE = CFixedPoint::FromRaw(750);
	static constexpr CFixedPoint DEFENDED_SHARE_REBELS = CFixedPoint::FromRaw(1100);
	static constexpr int MAX_LANDING_PROVINCES = 4;
	if (area == nullptr || area->GetProvinces().empty() || area->HasNoPort())
		return false;
	const CCountryTag controller = area->GetController();
	if (controller.GetIndex() == m_Tag.GetIndex())
		return true;
	const CCountry* defender = controller.IsValid() ? controller.GetCountry() : nullptr;
	int defenders = 0;
	int own = 0;
	int allies = 0;
	auto count = [&](const CUnit& unit, bool inside) {
		const CCountryTag& tag = unit.GetCountry();
		const int regiments = unit.GetNumSubUnits();
		if (tag.IsRebel())
		{
			// Outside the area rebels do not count; inside they defend unless their cause is this country's.
			if (inside && IsRebelFriend(unit))
				allies += regiments;
			else if (inside)
				defenders += regiments;
		}
		else if (tag.GetIndex() == controller.GetIndex() ||
			(defender != nullptr && defender->IsInCoalitionWith(tag) && tag.GetCountry() != nullptr &&
				tag.GetCountry()->GetWarWith(m_Tag) != nullptr))
			defenders += regiments;
		else if (tag.GetIndex() == m_Tag.GetIndex())
			own += regiments;
		else if (defender != nullptr && tag.GetCountry() != nullptr && tag.GetCountry()->GetWarWith(controller) != nullptr)
			allies += regiments;
	};
	ForEachArmyIn(*area, [&](const CUnit& unit) { count(unit, true); });
	// Armies in neighbouring areas count too, as they stand close enough to join in; areas without
	// a valid controller are passed over.
	for (const CArea::SLink& link : area->GetLinks())
	{
		if (link.area->GetController().IsValid())
			ForEachArmyIn(*link.area, [&](const CUnit& unit) { count(unit, false); });
	}
	if (ownStrength < 0)
	{
		int regiments = 0;
		for (const CUnit* unit : m_Units)
			regiments += unit->IsArmy() ? unit->GetNumSubUnits() : 0;
		// Regiments already in or around the area are taken out, because the total below adds them
		// again.
		ownStrength = regiments - own;
	}
	const int total = ownStrength + own + allies;
	if (total == 0)
		return false;
	// Against 40 attackers, 30 defenders reach 0.75 and rule the landing out, while 29 do not.
	// Against rebels the attacker may even be slightly outnumbered.
	const CFixedPoint limit = controller.IsRebel() ? DEFENDED_SHARE_REBELS : DEFENDED_SHARE;
	if (CFixedPoint(defenders) / CFixedPoint(total) >= limit)
		return false;
	const int landing = std::min(area->GetProvinceCount(), MAX_LANDING_PROVINCES);
	// The defenders' surplus per landing province must fit on the ships at hand. With 20
	// defenders, 4 friendly regiments and 4 provinces this is 16 / 4 = 4. Transports still being
	// built do not count.
	return (defenders - own - allies) / landing <= m_Units.GetNavalTransportCapacity();
}

CFixedPoint CCountry::GetStrengthOfType(int type) const
{
	return CFixedPoint(m_Units.GetStrengthOfType(type));
}

CFixedPoint CCountry::GetNavalStrength() const
{
	return CFixedPoint(m_Units.GetNavalStrength());
}

CFixedPoint CCountry::GetNumRegiments() const
{
	int regiments = 0;
	for (const CUnit* unit : m_Units)
		regiments += unit->IsArmy() ? unit->GetNumSubUnits() : 0;
	return CFixedPoint(regiments);
}

namespace
{
// The income base, counting vassals' vassals no deeper than the number of countries, so that a looping overlord
// chain ends.
CFixedPoint IncomeBaseOf(const CCountry& country, int depth)
{
	CFixedPoint base;
	for (int id : country.GetOwnedProvinces())
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		if (province != nullptr && province->GetController() == country.GetTag())
			base += province->GetBaseTax() + province->GetModifier().GetValue(MODIFIER_TAX_INCOME);
	}
	// The depth falls by one at each level of vassals, and at zero only the country's own
	// provinces count.
	if (depth <= 0)
		return base;
	for (const CCountryTag& tag : country.GetVassals())
	{
		// Half is taken at each level, so a vassal's vassal gives a quarter. A base of 100 with a
		// vassal of 40 that has its own vassal of 20 makes 100 + (40 + 10) / 2 = 125.
		if (const CCountry* vassal = tag.GetCountry())
			base += IncomeBaseOf(*vassal, depth - 1) / CFixedPoint(2);
	}
	return base;
}
}

CFixedPoint CCountry::GetIncomeBase() const
{
	return IncomeBaseOf(*this, CountryDatabase::GetInstance()->GetCount());
}
