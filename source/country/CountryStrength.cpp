// How a war goes for a country: how much of its land and of its cores others hold, and whether it rules the sea.
#include "country/Country.h"

#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Area.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/ModifierKey.h"
#include "rules/Culture.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr std::int64_t CITY_WEIGHT = 10000;
constexpr std::int64_t LAND_WEIGHT = 1000;
constexpr std::int64_t CORE_FACTOR = 5;
constexpr std::int64_t CAPITAL_WEIGHT = 250000;
constexpr CFixedPoint CAPITAL_LOST_SHARE = CFixedPoint::FromRaw(100);
// Enemy fleets of this many warships or fewer never contest the sea.
constexpr int FEW_WARSHIPS = 2;
constexpr CFixedPoint SUPERIORITY_RATIO = CFixedPoint::FromRaw(900);

constexpr CFixedPoint STALE_QUALITY = CFixedPoint::FromRaw(-1000);
// Combat phases that the quality averages over: bombard, combat and pursuit.
constexpr int QUALITY_PHASES = 3;

std::int64_t ToRaw(std::int64_t thousandths)
{
	return std::clamp<std::int64_t>(thousandths, INT32_MIN, INT32_MAX);
}

const CProvince* ProvinceById(int id)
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

CFixedPoint CCountry::GetControlShare(bool countSieges, bool sameContinent) const
{
	if (!m_Tag.IsValid() || m_Tag.IsRebel())
		return CFixedPoint();
	const CProvince* capital = ProvinceById(m_Capital);
	const CContinent* home = capital != nullptr ? capital->GetContinent() : nullptr;
	std::int64_t total = 0;
	std::int64_t held = 0;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = ProvinceById(id);
		if (province == nullptr || (sameContinent && province->GetContinent() != home))
			continue;
		std::int64_t weight = province->IsCity() ? CITY_WEIGHT : LAND_WEIGHT;
		if (province->IsCoreOf(m_Tag))
			weight *= CORE_FACTOR;
		if (id == m_Capital)
			weight = CAPITAL_WEIGHT;
		total += weight;
		const CCountryTag& controller = province->GetController();
		bool others = controller.GetIndex() != m_Tag.GetIndex() || (countSieges && province->HasSiege());
		if (sameContinent && controller.IsRebel())
			others = false;
		held += others ? weight : 0;
	}
	if (total == 0)
		return CFixedPoint::FromRaw(-1);
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(held * 100 * 1000 / total));
}

CFixedPoint CCountry::GetCoreControlShare() const
{
	if (!m_AtWar)
		return CFixedPoint();
	const CProvince* capital = ProvinceById(m_Capital);
	const CContinent* home = capital != nullptr ? capital->GetContinent() : nullptr;
	const CArea* capitalArea = capital != nullptr ? capital->GetArea() : nullptr;
	const CCultureGroup* group = m_PrimaryCulture != nullptr ? m_PrimaryCulture->GetGroup() : nullptr;
	SValueShare culture;
	SValueShare nearby;
	for (int id : m_CoreProvinces)
	{
		const CProvince* province = ProvinceById(id);
		if (province == nullptr)
			continue;
		const std::int64_t value = province->GetValue();
		const std::int64_t heldValue = province->GetController().GetIndex() == m_Tag.GetIndex() ? value : 0;
		const CCulture* provinceCulture = province->GetCulture();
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
	const SValueShare& used = culture.total != 0 ? culture : nearby;
	const std::int64_t total = std::max<std::int64_t>(used.total, 1);
	CFixedPoint share = CFixedPoint(1) - CFixedPoint::FromRaw(static_cast<std::int32_t>(used.held * 1000 / total));
	if (capital != nullptr && capital->GetController().GetIndex() != m_Tag.GetIndex())
		share += CAPITAL_LOST_SHARE;
	return share;
}

int CCountry::CountWarships() const
{
	return m_Units.GetWarshipCount();
}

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
	if (own == 0)
		return false;
	return CFixedPoint(enemy) / CFixedPoint(own) < SUPERIORITY_RATIO;
}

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
			const std::int64_t experience = 1000 + subUnit->GetExperience().GetRaw() / 100;
			const CFixedPoint attackModifier = m_Modifier.GetValue(MODIFIER_FIRST_ATTACK + type);
			const CFixedPoint defenceModifier = m_Modifier.GetValue(MODIFIER_FIRST_DEFENSE + type);
			const CFixedPoint initiativeModifier = m_Modifier.GetValue(MODIFIER_FIRST_INITIATIVE + type);
			const std::int64_t defenceWeight = weight * (1000 + defenceModifier.GetRaw()) / 1000 * experience / 1000;
			const std::int64_t attackWeight = weight * (1000 + attackModifier.GetRaw()) / 1000 * experience / 1000;
			strength += weight;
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
	const std::int64_t averageAttack = strength != 0 ? attack * 1000 / strength : -1;
	const std::int64_t averageDefence = strength != 0 ? defence * 1000 / strength : -1;
	const std::int64_t morale = (naval ? GetNavalMorale() : GetLandMorale()).GetRaw();
	std::int64_t quality = 1000;
	if (naval)
	{
		quality += averageAttack + averageDefence / 2 - (count != 0 ? initiative * 1000 / count / 10 : 0) + 250 * (morale - 1500) / 1000;
	}
	else
	{
		quality += (averageAttack - 500) + (averageDefence - 750) / 2 - (count != 0 ? initiative * 1000 / (30 * count) : 0) +
			500 * (morale - 1500) / 1000;
	}
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(ToRaw(quality)));
}
