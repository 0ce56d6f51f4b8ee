/*
 * Keeps a country's war state in step with its relations, carries out annexations and measures how
 * well the country can fight. The war pointers held in the relations are the source:
 * UpdateWarState derives the enemy list from them, and GetWarCapacity gathers its wars from them.
 * Annex runs on the winner but works mostly on the loser's lists, then has the other countries
 * drop the loser through ForgetAnnexedCountry. The strength sums run in 64-bit thousandths and are
 * clamped only when they become a CFixedPoint again.
 */
#include "country/Country.h"

#include "core/Utilities.h"
#include "country/CountryDatabase.h"
#include "country/CountryParts.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/PeaceTermCost.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "rules/Culture.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ValueText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
// A product of thousandths in 64 bits, truncated toward zero.
std::int64_t Scaled(std::int64_t raw, std::int64_t factor)
{
	// A factor of 1000 leaves the value as it is: 6400 by 1250 gives 8000, or 6.4 raised by a
	// quarter.
	return raw * factor / 1000;
}

// Thousandths kept within the range of a value, so that the strength of a great country does not wrap around.
CFixedPoint ClampedValue(std::int64_t raw)
{
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(
		std::clamp<std::int64_t>(raw, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

// The tooltip line of a step of the war capacity: the text, then the signed change, green when it is good.
void AddWarCapacityLine(std::string* tooltip, const std::string& text, int change)
{
	if (tooltip != nullptr)
		*tooltip += text + FormatIntSignedColoured(change, true) + "\n";
}

// A whole number from thousandths, the nearest one, ties to the even one.
int RoundHalfToEven(std::int64_t thousandths)
{
	std::int64_t whole = thousandths / 1000;
	std::int64_t rest = thousandths % 1000;
	// C++ division truncates toward zero, so a negative value is moved to the floor with a rest
	// from 0 to 999. For -1500 the pair -1 and -500 becomes -2 and 500, and the tie then stays at
	// the even -2.
	if (rest < 0)
	{
		--whole;
		rest += 1000;
	}
	// At a tie only an odd whole moves up: 2500 gives 2 and 3500 gives 4. The test is "not zero"
	// because an odd negative number has the remainder -1.
	if (rest > 500 || (rest == 500 && whole % 2 != 0))
		++whole;
	return static_cast<int>(whole);
}

// The wars the country's relations hold, each once, in the order of the relations.
std::vector<CWar*> GetWarsOf(const std::vector<CRelation>& relations)
{
	std::vector<CWar*> wars;
	for (const CRelation& relation : relations)
	{
		if (relation.GetWar() != nullptr)
			VectorAddOnce(wars, relation.GetWar());
	}
	return wars;
}
}

void CCountry::AddWarExhaustion(CFixedPoint delta)
{
	const CFixedPoint raised = std::max(m_WarExhaustion + delta, CFixedPoint());
	// The cap comes from the current modifiers, so when it has fallen below the stored exhaustion
	// even a delta of zero pulls the value down to it.
	m_WarExhaustion = std::min(raised, m_Modifier.GetValue(MODIFIER_MAX_WAR_EXHAUSTION));
}

void CCountry::UpdateWarState()
{
	// Flag and list are rebuilt from nothing, so a war that has left the relations disappears here
	// without a removal step. The enemies end up in the order of the country database.
	m_AtWar = false;
	m_Enemies.clear();
	const CGameState* state = CGameState::GetInstance();
	const CDate& now = state->GetDate();
	// The wars a save brings keep the dates their relations were saved with.
	const bool stamp = !state->IsReadingSave();
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		CRelation* relation = other != nullptr ? GetRelation(other->GetTag().GetIndex()) : nullptr;
		if (relation == nullptr || relation->GetWar() == nullptr)
			continue;
		m_AtWar = true;
		m_Enemies.push_back(other->GetTag());
		if (stamp)
			relation->SetLastWar(now);
	}
	UpdateModifiers();
}

// The relations must have let go of the ended war before this call, because UpdateWarState reads
// them to decide who is still an enemy. The AI is re-evaluated last, when the enemy list is up to
// date.
void CCountry::OnPeace()
{
	CGameState::GetInstance()->GetCombatManager().RecheckCountry(*this);
	UpdateWarState();
	ReevaluateAI();
}

void CCountry::Annex(const CCountryTag& tag)
{
	CCountry* annexed = tag.GetCountry();
	if (annexed == nullptr || tag.GetIndex() == m_Tag.GetIndex())
		return;
	CGameState* state = CGameState::GetInstance();
	const CDate now = state->GetDate();
	annexed->DropDistantCores();
	// The loop walks a copy, since changing a province's owner may alter the owned list while it
	// is being read.
	for (int id : std::vector<int>(annexed->m_OwnedProvinces))
	{
		CProvince* province = state->FindProvince(id);
		if (province == nullptr)
			continue;
		const CCountryTag& controller = province->GetController();
		// An occupier keeps the land only if it is a real country other than the annexed one and
		// has a core there. Land held by rebels, by the annexed country itself or by an occupier
		// without a core goes to the annexing country.
		const bool toOccupier = controller.IsValid() && !controller.IsRebel() && !(controller == tag) && province->IsCoreOf(controller);
		province->ChangeOwner(toOccupier ? controller : m_Tag, now, true);
	}
	annexed->m_TimedModifiers.clear();
	// A unit whose own tag names another country would stay listed: the list is emptied after the removals.
	for (CUnit* unit : CUnitList(annexed->m_Units))
		state->RemoveUnit(unit);
	annexed->m_Units.ListClear();
	// Land the annexed country merely occupied returns to its owner. This follows the ownership
	// loop, so that loop still sees the controllers as they stood before the annexation.
	for (CProvince* province : state->GetProvinces())
	{
		if (province != nullptr && province->GetController() == tag && !(province->GetOwner() == tag))
			province->SetController(province->GetOwner(), now, true);
	}
	if (CCoalition* coalition = annexed->GetCoalition())
		coalition->RemoveMember(tag);
	for (CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		if (other == nullptr || other->GetTag().GetIndex() == tag.GetIndex())
			continue;
		other->ForgetAnnexedCountry(tag);
	}
	annexed->m_Outcome = OUTCOME_ANNEXED;
	annexed->m_AnnexedBy = m_Tag;
}

// A core survives if it is the capital, or if it lies on the capital's continent and its culture
// belongs to the primary culture's group. Without a capital province the continent test fails for
// every core.
void CCountry::DropDistantCores()
{
	const CProvince* capital = m_Capital != 0 ? CGameState::GetInstance()->FindProvince(m_Capital) : nullptr;
	const CCultureGroup* group = m_PrimaryCulture != nullptr ? m_PrimaryCulture->GetGroup() : nullptr;
	for (int id : std::vector<int>(m_CoreProvinces))
	{
		CProvince* province = CGameState::GetInstance()->FindProvince(id);
		if (province == nullptr || id == m_Capital)
			continue;
		const bool otherContinent = capital == nullptr || province->GetContinent() != capital->GetContinent();
		const CCulture* culture = province->GetCulture();
		const bool otherGroup = culture == nullptr || culture->GetGroup() != group;
		if (otherContinent || otherGroup)
			province->RemoveCore(m_Tag, true);
	}
}

void CCountry::ForgetAnnexedCountry(const CCountryTag& tag)
{
	CRelation* relation = GetRelation(tag.GetIndex());
	if (relation == nullptr)
		return;
	// The war is taken from the relation before Reset, as it is needed to strike the annexed
	// country from its side.
	if (CWar* war = relation->GetWar())
	{
		if (war->IsAttacker(tag))
			war->RemoveAttacker(tag);
		else
			war->RemoveDefender(tag);
	}
	relation->Reset();
	// Cached data, modifiers and rules are refreshed only for a real country that still owns land.
	if (!m_Tag.IsRebel() && m_Tag.IsValid() && !m_OwnedProvinces.empty())
	{
		UpdateCachedData();
		UpdateModifiers();
		m_RuleSet.Clear();
	}
}

CFixedPoint CCountry::GetMilitaryStrength() const
{
	int generals = 0;
	for (const CLeader* leader : m_Leaders)
		generals += leader->IsGeneral() ? 1 : 0;
	// Six parts of maximum manpower and one of current manpower, times 0.02: with 50 and 20 that
	// is 320000 * 20 / 1000 = 6400, or 6.4. The 64-bit factor keeps the sixfold product from
	// overflowing.
	std::int64_t strength = Scaled(std::int64_t{6} * m_MaxManpower.GetRaw() + m_Manpower.GetRaw(), 20);
	strength += Scaled(m_Units.GetArmyStrength().GetRaw(), 30);
	// A point of naval strength adds 30, as much as 1000 of army strength does at 0.03 each.
	strength += std::int64_t{m_Units.GetNavalStrength()} * 30000;
	// The bonuses multiply one another: 5% for each point of MIL, 5% for each general up to 30%,
	// and 10% for each idea.
	strength = Scaled(strength, 1000 + std::int64_t{50} * GetMonarch().GetMIL());
	strength = Scaled(strength, 1000 + std::min<std::int64_t>(300, std::int64_t{50} * generals));
	return ClampedValue(Scaled(strength, 1000 + std::int64_t{100} * GetIdeaCount()));
}

CFixedPoint CCountry::GetNavalPower() const
{
	int admirals = 0;
	for (const CLeader* leader : m_Leaders)
		admirals += leader->IsAdmiral() ? 1 : 0;
	// With naval strength 20, MIL 3 and four admirals, 20000 becomes 26000, and the admirals'
	// bonus stops at 30%, which gives 33800, or 33.8.
	const std::int64_t power = Scaled(std::int64_t{m_Units.GetNavalStrength()} * 1000, 1000 + std::int64_t{100} * GetMonarch().GetMIL());
	return ClampedValue(Scaled(power, 1000 + std::min<std::int64_t>(300, std::int64_t{100} * admirals)));
}

// Starts from 100, or 75 with the capital lost, scales that by the strength ratio, then subtracts
// rebel occupation and war exhaustion. A null tooltip skips the text and leaves the result the
// same.
int CCountry::GetWarCapacity(std::string* tooltip) const
{
	static constexpr int BASE = 100;
	static constexpr int CAPITAL_LOST = 75;
	if (tooltip != nullptr)
		*tooltip += Localise("BASE") + " " + FormatIntSignedColoured(BASE, true) + "\n";
	int result = BASE;
	const CProvince* capital = NCountryParts::FindProvinceIfStarted(m_Capital);
	if (capital == nullptr || capital->GetController().GetIndex() != m_Tag.GetIndex())
	{
		result = CAPITAL_LOST;
		AddWarCapacityLine(tooltip, Localise("WC_CAPITAL_LOST"), CAPITAL_LOST - BASE);
	}

	// The supply areas that tell near enemies from those overseas are not kept yet: every enemy counts in full.
	std::int64_t own = 0;
	std::int64_t enemy = 0;
	// Holds the tags already added to the own side across all wars, so an ally, or this country
	// itself, adds its strength once however many wars they share.
	std::vector<int> counted;
	for (const CWar* war : GetWarsOf(m_Relations))
	{
		const bool attacking = NCountryParts::IsOnSide(war->GetAttackers(), m_Tag);
		if (!attacking && !NCountryParts::IsOnSide(war->GetDefenders(), m_Tag))
			continue;
		for (const CCountryTag& ally : attacking ? war->GetAttackers() : war->GetDefenders())
		{
			const CCountry* country = ally.GetCountry();
			if (country == nullptr || std::find(counted.begin(), counted.end(), ally.GetIndex()) != counted.end())
				continue;
			counted.push_back(ally.GetIndex());
			const std::int64_t strength = country->GetMilitaryStrength().GetRaw();
			// This country counts in full and an ally for a fifth.
			own += country == this ? strength : strength * 1000 / 5000;
		}
		for (const CCountryTag& foe : attacking ? war->GetDefenders() : war->GetAttackers())
		{
			if (const CCountry* country = foe.GetCountry())
				enemy += country->GetMilitaryStrength().GetRaw();
		}
	}

	// Adding 10 to both sides avoids a division by zero and gives a ratio of exactly 1000 when
	// there is no war, which leaves the capacity unchanged.
	std::int64_t ratio = (own + 10000) * 1000 / (enemy + 10000);
	if (ratio <= 330)
		ratio = 340;
	else if (ratio > 3000)
		ratio = 3000;
	// Only half of the advantage above even strength counts. With 30 against 10 the ratio is 40000
	// * 1000 / 20000 = 2000, which becomes 1500, so a base of 75 gives 112.5 and rounds to 112.
	if (ratio > 1000)
		ratio = 1000 + (ratio - 1000) * 1000 / 2000;
	const int scaled = RoundHalfToEven(result * ratio);
	AddWarCapacityLine(tooltip, Localise("WC_MILITARY_RATIO"), scaled - result);
	result = scaled;

	// A country that controls nothing has no capacity, and the division below needs a count above
	// zero.
	if (m_ControlledProvinces.empty())
		return 0;
	int rebelHeld = 0;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = NCountryParts::FindProvinceIfStarted(id);
		if (province != nullptr && province->GetEffectiveController().IsRebel())
			++rebelHeld;
	}
	// Rebel-held owned provinces are set against the provinces controlled: 2 against 8 costs 25.
	// The share can pass 100, which the final clamp absorbs.
	const int occupation = rebelHeld * 100 / static_cast<int>(m_ControlledProvinces.size());
	result -= occupation;
	if (occupation != 0)
		AddWarCapacityLine(tooltip, Localise("WC_REBEL_OCCUPATION"), -occupation);
	// Three points for each point of exhaustion, with the fraction dropped: 2.5 costs 7.
	const int exhaustion = (m_WarExhaustion * CFixedPoint(3)).GetRaw() / 1000;
	if (exhaustion > 0)
	{
		result -= exhaustion;
		AddWarCapacityLine(tooltip, Localise("WC_WAR_EXHAUSTION"), -exhaustion);
	}
	// The clamp comes last, so a ratio that lifted the result above 100 first offsets the
	// deductions. The tooltip lines may therefore add up to more than 100 or less than 0.
	return std::clamp(result, 0, BASE);
}

bool CCountry::CanBeAnnexed(const CCountryTag& receiver) const
{
	if (static_cast<int>(m_OwnedProvinces.size()) > NDiplomacy::MAX_ANNEX_SIZE)
		return false;
	int cities = 0;
	CFixedPoint cost;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = NCountryParts::FindProvinceIfStarted(id);
		if (province == nullptr)
			continue;
		// The count stops at 2 because the result only asks whether there are fewer than two
		// cities.
		if (province->IsCity() && cities < 2)
			++cities;
		cost += GetPeaceTermCost(receiver, KEYWORD_PO_DEMAND_PROVINCES, m_Tag, CCountryTag(), 0, id);
	}
	// With at most one city the cost does not matter. From two cities on, the summed cost of
	// demanding every province must stay within the limit.
	return cities < 2 || cost <= NDiplomacy::MAX_ANNEX_COST;
}
