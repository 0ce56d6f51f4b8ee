/*
 * Prices a single peace term in percent of war score. GetPeaceTermCost turns the tags and the
 * province id into objects, GetTermCost picks the price for the kind of term, and the receiver's
 * modifier and the general reduction then scale it. A term whose country or province can't be
 * found, or whose kind is unknown, starts from the full 100 instead of coming out cheap.
 */
#include "diplomacy/PeaceTermCost.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"

#include <algorithm>

namespace
{
// Every term but the lowest-priced costs at least one percent.
constexpr CFixedPoint MIN_COST = CFixedPoint(1);
const CFixedPoint DEFAULT_COST = CFixedPoint(100);

// The peace values of the provinces the country owns that satisfy the test.
template <class Test>
CFixedPoint SumPeaceValues(const CCountry& country, Test test)
{
	CFixedPoint sum;
	for (int id : country.GetOwnedProvinces())
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		if (province != nullptr && test(*province))
			sum += province->GetPeaceValue();
	}
	return sum;
}

CFixedPoint ClampedTaxBase(const CCountry& payer)
{
	// The lower bound of 0.100 keeps the gold price from dividing by zero when the payer has no
	// tax base.
	return std::clamp(payer.GetTaxBase(), CFixedPoint::FromRaw(100), CFixedPoint(100));
}

// Annexation (factor 1) and vassalage (0.750): the province values, a quarter more against a major power, with the
// term's floor.
CFixedPoint GetTakeOverCost(const CCountry& giver, CFixedPoint factor, CFixedPoint floor)
{
	if (giver.GetStatus() == CCountry::STATUS_MAJOR_POWER)
		factor = factor * CFixedPoint::FromRaw(1250);
	CFixedPoint cost;
	for (int id : giver.GetOwnedProvinces())
	{
		if (const CProvince* province = CGameState::GetInstance()->FindProvince(id))
			cost += province->GetPeaceValue() * factor;
	}
	// The floor applies after the factor: provinces worth 120 in all cost a minor power 120 to
	// annex, but vassalage comes to 90 and is raised to 95.
	return std::max(cost, floor);
}

// A war of independence fought by the overlord's rebel: the vassalage it demands back has a fixed price.
bool IsIndependenceWarOf(const CCountryTag& receiver, const CCountry& other)
{
	const CRelation* relation = other.GetRelation(receiver.GetIndex());
	const CWar* war = relation != nullptr ? relation->GetWar() : nullptr;
	// The receiver must have started the war itself; joining somebody else's independence war
	// doesn't earn the fixed price.
	return war != nullptr && war->IsIndependenceWar() && war->GetOriginalAttacker().GetIndex() == receiver.GetIndex();
}

CFixedPoint GetTermCost(const CCountryTag& receiver, int term, const CCountry* second, const CCountry* third, int amount,
	const CProvince* province)
{
	switch (term)
	{
	case KEYWORD_PO_DEMAND_PROVINCES:
	{
		if (province == nullptr)
			return DEFAULT_COST;
		// Land its owner still controls costs twice as much as land already taken from it: a peace
		// value of 3 gives 12 when held and 6 when occupied.
		const bool held = province->GetController().GetIndex() == province->GetOwner().GetIndex();
		return std::max(CFixedPoint(held ? 4 : 2) * province->GetPeaceValue(), MIN_COST);
	}
	case KEYWORD_PO_RELEASE_VASSALS:
		if (third == nullptr)
			return DEFAULT_COST;
		return std::max(SumPeaceValues(*third, [](const CProvince&) { return true; }) *
				NDiplomacy::PEACE_RELEASE_VASSAL_COST_MULTIPLIER,
			MIN_COST);
	case KEYWORD_PO_RELEASE_ANNEXED:
		if (second == nullptr || third == nullptr)
			return DEFAULT_COST;
		return std::max(NDiplomacy::PEACE_COST_RELEASE +
				SumPeaceValues(*second, [third](const CProvince& owned) { return owned.IsCoreOf(third->GetTag()); }),
			MIN_COST);
	case KEYWORD_PO_GOLD:
		if (second == nullptr)
			return DEFAULT_COST;
		return std::max(CFixedPoint(amount) * NDiplomacy::PEACE_COST_GOLD_STEP / ClampedTaxBase(*second), MIN_COST);
	case KEYWORD_PO_BECOME_VASSAL:
		if (second == nullptr)
			return DEFAULT_COST;
		// Tested before the take-over cost, whose floor of 95 would otherwise hide the fixed
		// price.
		if (IsIndependenceWarOf(receiver, *second))
			return CFixedPoint(NDiplomacy::PEACE_COST_IW_BECOME_VASSAL);
		return std::max(GetTakeOverCost(*second, CFixedPoint::FromRaw(750), CFixedPoint(95)), MIN_COST);
	case KEYWORD_PO_ANNEX:
		if (second == nullptr)
			return DEFAULT_COST;
		return std::max(GetTakeOverCost(*second, CFixedPoint(1), CFixedPoint(100)), MIN_COST);
	case KEYWORD_PO_CONCEDE_DEFEAT:
		return std::max(NDiplomacy::PEACE_COST_CONCEDE_DEFEAT, MIN_COST);
	case KEYWORD_PO_ANNUL_TREATIES:
		if (second == nullptr || third == nullptr)
			return DEFAULT_COST;
		return std::max(NDiplomacy::PEACE_COST_ANNUL_TREATIES, MIN_COST);
	case KEYWORD_PO_INDEPENDENCE:
		return std::max(CFixedPoint(NDiplomacy::PEACE_COST_BECOME_INDEPENDENT), MIN_COST);
	default:
		return DEFAULT_COST;
	}
}
}

CFixedPoint GetPeaceTermCost(const CCountryTag& receiver, int term, const CCountryTag& second, const CCountryTag& third,
	int amount, int province)
{
	CFixedPoint cost = GetTermCost(receiver, term, NCommandFields::FindCountry(second), NCommandFields::FindCountry(third),
		amount, province >= 0 ? CGameState::GetInstance()->FindProvince(province) : nullptr);
	// The modifier is added to 1, so a negative value makes terms cheaper: at -0.200 a cost of 40
	// becomes 32.
	if (const CCountry* country = NCommandFields::FindCountry(receiver))
		cost = cost * (CFixedPoint(1) + country->GetModifier().GetValue(MODIFIER_WARSCORE_COST_REDUCTION));
	cost = cost * (CFixedPoint(1) - NDiplomacy::PEACE_COST_REDUCTION);
	// Both scalings can push a cheap term below the minimum GetTermCost kept, so it is applied
	// again here.
	return std::max(cost, MIN_COST);
}
