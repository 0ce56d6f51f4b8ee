// How a country's relations drift from month to month, and the explanation the diplomacy view shows.
#include "country/Country.h"

#include "country/CountryDatabase.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "rules/Culture.h"
#include "rules/CultureDatabase.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Raw values are thousandths, so 250 is 0.25 a month, which the tooltip shows as 3 a year.
constexpr CFixedPoint DEPENDENCY_DRIFT = CFixedPoint::FromRaw(250);
constexpr CFixedPoint WAR_DRIFT = CFixedPoint::FromRaw(-100);
constexpr CFixedPoint SUBSIDIES_DRIFT = CFixedPoint::FromRaw(100);
constexpr CFixedPoint PEACEFUL_NEIGHBOUR_DRIFT = CFixedPoint::FromRaw(20);
constexpr CFixedPoint GUARANTEE_DRIFT = CFixedPoint::FromRaw(80);
constexpr CFixedPoint CULTURE_DRIFT = CFixedPoint::FromRaw(5);
constexpr CFixedPoint ACCESS_DRIFT = CFixedPoint::FromRaw(25);
// Gains stop only above this value: a relation of exactly 100 still rises by its next step.
constexpr CFixedPoint CAPPED_RELATION = CFixedPoint(100);
// An overlord and its vassal under the computer come this much closer every month, at the least.
constexpr CFixedPoint COMPUTER_VASSAL_DRIFT = CFixedPoint(2);

// One term of the drift: whether it applies, what it adds and the key of its tooltip line.
struct STerm
{
	bool applies;
	CFixedPoint amount;
	const char* key;
	// Whether the tooltip lists the term when it applies.
	bool listed = true;
};

// Countries without a culture of their own share no group.
bool SameCultureGroup(const CCountry& a, const CCountry& b)
{
	// A missing culture can be null or the database's own "no culture" object. Both are ruled out,
	// or two countries without a culture would match through the group of that shared object.
	const CCulture* mine = a.GetPrimaryCulture();
	const CCulture* theirs = b.GetPrimaryCulture();
	const CCulture* none = CultureDatabase::GetNoCulture();
	return mine != nullptr && theirs != nullptr && mine != none && theirs != none && mine->GetGroup() != nullptr &&
		mine->GetGroup() == theirs->GetGroup();
}

// Looks only in the first country's neighbour list and compares tags by index.
bool IsNeighbour(const CCountry& country, const CCountryTag& tag)
{
	const std::vector<CCountryTag>& neighbours = country.GetNeighbours();
	return std::any_of(neighbours.begin(), neighbours.end(),
		[&tag](const CCountryTag& neighbour) { return neighbour.GetIndex() == tag.GetIndex(); });
}

// The terms in the order of the tooltip; the highest prestige is that of CCountry::HighestPrecisePrestige.
std::vector<STerm> DriftTerms(const CCountry& country, const CCountry& other, const CRelation& relation, std::int64_t highest)
{
	// Both parts are brought to thousandths before they are added. A monarch with DIP 5 and a
	// modifier of 1.000 give 5000 + 1000 = 6000, which the next line turns into raw 60, a drift of
	// 0.06 a month.
	const std::int64_t skill = std::int64_t{country.GetModifier().GetValue(MODIFIER_DIPLOMATIC_SKILL).GetRaw()} +
		std::int64_t{country.GetMonarch().GetDIP()} * 1000;
	const CFixedPoint skillDrift = CFixedPoint::FromRaw(static_cast<std::int32_t>(skill * 10 / 1000));
	// The share is a whole number from -100 to 100, so its raw value over 1000 is that number in
	// thousandths: a share of 40 drifts by 0.04 a month, and prestige moves a relation by 0.1 at
	// the most.
	const CFixedPoint prestigeDrift = CFixedPoint::FromRaw(other.GetPrestigeShare(highest).GetRaw() / 1000);
	// The drift and its tooltip both read this one list, so a term added here counts in the sum
	// and gets its line. The neighbour term needs both countries at peace with everyone, not just
	// with each other. The prestige term counts in every case, but is listed only when the other
	// country's prestige is not zero.
	return {
		{relation.HasVassalAgreement(), DEPENDENCY_DRIFT, "DIPRELCH_DEPENDENCY"},
		{relation.GetWar() != nullptr, WAR_DRIFT, "DIPRELCH_WAR"},
		{relation.HasSubsidiesAgreement(), SUBSIDIES_DRIFT, "DIPRELCH_SUBSIDIES"},
		{relation.IsDecreaseRelationActive(), NDiplomacy::DECREASE_RELATION_CHANGE, "DIPREL_DECREASE"},
		{relation.IsIncreaseRelationActive(), NDiplomacy::INCREASE_RELATION_CHANGE, "DIPREL_INCREASE"},
		{IsNeighbour(country, other.GetTag()) && !country.IsAtWar() && !other.IsAtWar(), PEACEFUL_NEIGHBOUR_DRIFT,
			"DIPRELCH_NBOR_PEACE"},
		{true, skillDrift, "DIPRELCH_DIP_SKILL"},
		{relation.GetGuaranteeAgreement() != nullptr, GUARANTEE_DRIFT, "DIPRELCH_GUARANTEE"},
		{SameCultureGroup(country, other), CULTURE_DRIFT, "DIPRELCH_CULTURE"},
		{relation.HasMilitaryAccess(), ACCESS_DRIFT, "DIPRELCH_HASACCESS"},
		{true, prestigeDrift, "DIPRELCH_PRESTIGE", other.GetPrestige() != CFixedPoint()},
	};
}

bool IsOverlordOf(const CCountry& overlord, const CCountry& vassal)
{
	return vassal.GetOverlordTag().IsValid() && vassal.GetOverlordTag().GetIndex() == overlord.GetTag().GetIndex();
}
}

// Finding the highest prestige walks all countries, so a caller that asks for many tags should
// find it once and use the overload below, as DriftRelations does.
CFixedPoint CCountry::GetMonthlyRelationChange(const CCountryTag& tag) const
{
	return GetMonthlyRelationChange(tag, HighestPrecisePrestige());
}

// Adds up the terms that apply, then limits the sum, then lifts it for an overlord and vassal. A
// tag without a country or a relation gives zero.
CFixedPoint CCountry::GetMonthlyRelationChange(const CCountryTag& tag, std::int64_t highest) const
{
	const CCountry* other = tag.IsValid() ? tag.GetCountry() : nullptr;
	const CRelation* relation = GetRelation(tag.GetIndex());
	if (other == nullptr || relation == nullptr)
		return CFixedPoint();
	CFixedPoint change;
	for (const STerm& term : DriftTerms(*this, *other, *relation, highest))
	{
		if (term.applies)
			change += term.amount;
	}
	// Only gains are cut. At a relation of 120 a change of +0.3 becomes 0, while -0.3 still pulls
	// it down.
	if (relation->GetValue() > CAPPED_RELATION && change > CFixedPoint())
		change = CFixedPoint();
	const CGameState* state = CGameState::GetInstance();
	// This comes after the cap, so such a pair keeps drawing closer above 100 too. Both sides must
	// be under the computer. A change of 0.25 becomes 2.25, while -0.1 would give 1.9 and is
	// raised to 2.
	if (state->IsAIControlled(m_Tag.GetIndex()) && state->IsAIControlled(tag.GetIndex()) &&
		(IsOverlordOf(*this, *other) || IsOverlordOf(*other, *this)))
		change = std::max(change + COMPUTER_VASSAL_DRIFT, COMPUTER_VASSAL_DRIFT);
	return change;
}

std::string CCountry::GetRelationChangeTooltip(int index) const
{
	// The index comes from the caller and is checked against both ends of the list before it is
	// used. An index outside it, like an empty slot, ends in an empty text.
	const CCountry* other = index >= 0 && index < CountryDatabase::GetInstance()->GetCount()
		? CountryDatabase::GetInstance()->GetCountries()[static_cast<std::size_t>(index)]
		: nullptr;
	const CRelation* relation = GetRelation(index);
	if (other == nullptr || relation == nullptr)
		return std::string();
	// The cap has already turned a gain into zero, so zero has to count as capped here. A falling
	// relation above 100 still gets its list of terms.
	if (relation->GetValue() > CAPPED_RELATION && GetMonthlyRelationChange(other->GetTag()) >= CFixedPoint())
		return Localise("RELATION_CAPPED");
	std::string text;
	for (const STerm& term : DriftTerms(*this, *other, *relation, HighestPrecisePrestige()))
	{
		if (term.applies && term.listed)
			text += FormatRelationChangeLine(term.amount, term.key);
	}
	return text;
}

// Builds one line: a colour code, the yearly figure, then white for the localised label. Gains are
// G, losses R and zero Y. The plus sign is written by hand for gains only.
std::string CCountry::FormatRelationChangeLine(CFixedPoint monthly, const char* key)
{
	std::string line = "\xA7";
	if (monthly > CFixedPoint())
		line += "G+";
	else if (monthly < CFixedPoint())
		line += "R";
	else
		line += "Y";
	// Terms are held per month but shown per year: 0.02 a month reads as 0.24.
	line += FixedPointToDisplayString(monthly * CFixedPoint(12), 2);
	line += "\xA7W: ";
	line += Localise(key);
	line += "\n";
	return line;
}

// Starts at 1.000 rather than zero, so the result can be used as a divisor even when no country
// has any prestige. Countries without provinces do not count.
std::int64_t CCountry::HighestPrecisePrestige()
{
	std::int64_t highest = 1000;
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		if (country != nullptr && country->GetNumOwnedProvinces() > 0)
			highest = std::max<std::int64_t>(highest, country->GetPrecisePrestige().GetRaw());
	}
	return highest;
}

CFixedPoint CCountry::GetPrestigeShare() const
{
	// A country without land has no share, and testing that first spares it the walk over all
	// countries.
	return m_OwnedProvinces.empty() ? CFixedPoint() : GetPrestigeShare(HighestPrecisePrestige());
}

CFixedPoint CCountry::GetPrestigeShare(std::int64_t highest) const
{
	if (m_OwnedProvinces.empty())
		return CFixedPoint();
	// prestige x 100 / highest, to the nearest whole number, ties to the even one.
	const std::int64_t numerator = std::int64_t{m_PrecisePrestige.GetRaw()} * 100;
	// C++ division cuts towards zero, so a negative numerator leaves a negative rest. The step
	// below turns this into rounding down, with the rest between 0 and highest - 1, so that one
	// rounding rule serves both signs.
	std::int64_t whole = numerator / highest;
	std::int64_t rest = numerator % highest;
	if (rest < 0)
	{
		--whole;
		rest += highest;
	}
	// With a highest of 100, a prestige of -2.5 first gives whole -3 and a rest of exactly one
	// half. As -3 is odd, it goes up to -2, the even neighbour.
	if (2 * rest > highest || (2 * rest == highest && whole % 2 != 0))
		++whole;
	return CFixedPoint(static_cast<int>(std::clamp<std::int64_t>(whole, -100, 100)));
}

// The bonus needs the same country to lead both on land and at sea. The prestige share adds from
// -100 to 100 whole points, so any country with the bonus scores above every country without it.
int CCountry::GetScore() const
{
	const CGameState* state = CGameState::GetInstance();
	const bool dominant = state->GetLandDominantTag() == m_Tag && state->GetNavalDominantTag() == m_Tag;
	return (dominant ? 1000 : 0) + GetPrestigeShare().GetRaw() / 1000;
}

int CCountry::GetScoreRank() const
{
	// A country without land dominance objectives is not ranked and gets a fixed high number
	// instead, for instance 205 among 100 countries.
	if (m_LandDominanceObjectives.empty())
		return 2 * CGameState::GetInstance()->GetNumCountries() + 5;
	const int score = GetScore();
	int rank = 1;
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		// Only strictly higher scores push the rank down, so equal scores share a rank: 50, 40, 40
		// and 30 rank as 1, 2, 2 and 4.
		if (other != nullptr && other->GetNumOwnedProvinces() > 0 && !other->GetLandDominanceObjectives().empty() &&
			other->GetScore() > score)
			++rank;
	}
	return rank;
}

void CCountry::DriftRelations()
{
	// No drift moves prestige: the highest stays for the whole walk.
	const std::int64_t highest = HighestPrecisePrestige();
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		if (other == nullptr || other == this || other->GetTag().IsRebel() || other->GetNumOwnedProvinces() == 0)
			continue;
		const CCountryTag& tag = other->GetTag();
		const CRelation* relation = GetRelation(tag.GetIndex());
		if (relation == nullptr)
			continue;
		CFixedPoint change = GetMonthlyRelationChange(tag, highest);
		const bool enemyOfEnemy = std::any_of(m_Enemies.begin(), m_Enemies.end(),
			[other](const CCountryTag& enemy) { return other->IsAtWarWith(enemy); });
		// Having a common enemy is added outside DriftTerms, so neither the cap nor the tooltip
		// takes it into account. It is left out while the two are at war with each other.
		if (relation->GetWar() == nullptr && enemyOfEnemy)
			change += NDiplomacy::ENEMY_OF_ENEMY_MONTHLY_RELATION;
		// One call moves the relation by half the monthly change: 0.3 adds 0.15.
		SetRelation(tag, relation->GetValue() + change / CFixedPoint(2));
	}
}
