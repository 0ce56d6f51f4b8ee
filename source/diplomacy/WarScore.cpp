// How a war stands between two of its members: its battles, the land each side holds of the other's and the ports
// blockaded, with the tooltip lines that explain the score.
#include "diplomacy/War.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/BattleResult.h"
#include "rules/Localise.h"

#include <algorithm>

namespace
{
// Above this many battles the tooltip sums them up in one line.
constexpr std::size_t MAX_BATTLE_LINES = 15;
// The battles never weigh more than this in the score.
constexpr int MAX_BATTLE_SCORE = 40;
// Only a beaten country gives the whole score.
constexpr int MAX_SCORE = 99;

// The country's side when it leads it, else the country alone.
std::vector<CCountryTag> ScoringPartyOf(const CCountryTag& tag, const std::vector<CCountryTag>& side)
{
	return CWar::LeadsSide(side, tag) ? side : std::vector<CCountryTag>{tag};
}

// The total serves as the base for GetValueShare. A tag without a country adds nothing, and an
// empty party gives 0.
int SumWarScorePoints(const std::vector<CCountryTag>& party)
{
	int total = 0;
	for (const CCountryTag& tag : party)
	{
		if (const CCountry* country = NCommandFields::FindCountry(tag))
			total += country->GetProvinceValueSum();
	}
	return total;
}

// The empty list is static because a reference is returned, which has to stay valid after the call
// when the tag has no country.
const std::vector<int>& ControlledBy(const CCountryTag& tag)
{
	static const std::vector<int> none;
	const CCountry* country = NCommandFields::FindCountry(tag);
	return country != nullptr ? country->GetControlledProvinces() : none;
}

// "+1.5" for a positive value, "-0.2", "0.0".
std::string SignedText(CFixedPoint value)
{
	return (value > CFixedPoint() ? "+" : "") + FixedPointToDisplayString(value, 1);
}

// A blockaded city its owner holds, with a ship of the enemy in the sea zone of its port.
bool IsBlockadedByEnemy(const CProvince& province, const CCountryTag& enemy, const std::vector<CCountryTag>& enemySide)
{
	if (!province.IsBlockaded() || !province.IsCity() || !(province.GetOwner() == province.GetController()))
		return false;
	const CProvince* sea = CGameState::GetInstance()->FindProvince(province.GetSeaAccessZone());
	// Zone 0 counts as no sea access, even if a province is found under that id.
	if (sea == nullptr || province.GetSeaAccessZone() == 0)
		return false;
	const bool sideCounts = CWar::LeadsSide(enemySide, enemy);
	// IsBlockaded does not tell whose ships lie there, so the units are searched for one of this
	// enemy, or of its whole side when it leads.
	for (const CUnit* unit : sea->GetUnits())
	{
		if (unit != nullptr && (sideCounts ? CWar::IsOnSide(enemySide, unit->GetCountry()) : unit->GetCountry() == enemy))
			return true;
	}
	return false;
}

// The enemy's province counts when it belongs to the enemy, or to its side when the enemy leads it.
bool IsEnemyProvince(const CProvince& province, const CCountryTag& enemy, const std::vector<CCountryTag>& enemySide)
{
	return CWar::LeadsSide(enemySide, enemy) ? CWar::IsOnSide(enemySide, province.GetOwner()) : province.GetOwner() == enemy;
}

// Calls the visitor with each province's signed share as the occupation score counts it.
template <class Visitor>
void VisitOccupation(const std::vector<int>& controlled, const CCountryTag& enemy,
	const std::vector<CCountryTag>& enemySide, int enemyTotal, int ownTotal, Visitor visit)
{
	// The score and the tooltip both go through this loop, so they count the same provinces. Land
	// taken from the enemy is measured against the enemy's total, a blockaded port of one's own
	// against one's own total.
	for (int id : controlled)
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		if (province == nullptr)
			continue;
		if (IsEnemyProvince(*province, enemy, enemySide))
			visit(*province, province->GetValueShare(enemyTotal), false);
		// A blockade costs a quarter of the province's share: a share of 8 is visited as -2.
		if (IsBlockadedByEnemy(*province, enemy, enemySide))
			visit(*province, CFixedPoint() - province->GetValueShare(ownTotal) / CFixedPoint(4), true);
	}
}
}

// Positive favours the attackers. The division comes after the sum and drops the fraction, so
// three won battles of raw 600 make 1800 and give 1, where dividing each first would give 0.
int CWar::GetBattleScore() const
{
	CFixedPoint sum;
	for (const CBattleResult* battle : m_Battles)
		sum += battle->GetResult() ? battle->GetScore() : CFixedPoint() - battle->GetScore();
	return sum.GetRaw() / 1000;
}

bool CWar::IsOnSide(const std::vector<CCountryTag>& side, const CCountryTag& tag)
{
	return std::find(side.begin(), side.end(), tag) != side.end();
}

// The leader is the first entry, so the order of a side's list matters. The empty test must come
// first, as front() on an empty vector is undefined.
bool CWar::LeadsSide(const std::vector<CCountryTag>& side, const CCountryTag& tag)
{
	return !side.empty() && side.front() == tag;
}

// Looks only at the first country's relation towards the second; a missing country or relation
// gives false.
bool CWar::IsFoughtBetween(const CCountryTag& first, const CCountryTag& second) const
{
	const CCountry* country = NCommandFields::FindCountry(first);
	const CRelation* relation = country != nullptr ? country->GetRelation(second.GetIndex()) : nullptr;
	return relation != nullptr && relation->GetWar() == this;
}

// True when the side holds every city the opponent owns and the opponent holds no city anywhere,
// not even a conquered one. Other provinces are passed over, so an opponent with no cities at all
// counts as beaten, while a tag without a country does not.
bool CWar::IsBeaten(const CCountryTag& sideCountry, const std::vector<CCountryTag>& side, const CCountryTag& opponent)
{
	const CCountry* beaten = NCommandFields::FindCountry(opponent);
	if (beaten == nullptr)
		return false;
	CGameState* state = CGameState::GetInstance();
	const bool sideCounts = CWar::LeadsSide(side, sideCountry);
	for (int id : beaten->GetOwnedProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province == nullptr || !province->IsCity())
			continue;
		const CCountryTag& controller = province->GetController();
		// An ally's garrison counts only for the side's leader; a lesser member must hold each
		// city itself.
		if (sideCounts ? !CWar::IsOnSide(side, controller) : !(controller == sideCountry))
			return false;
	}
	for (int id : beaten->GetControlledProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province != nullptr && province->IsCity())
			return false;
	}
	return true;
}

int CWar::GetOccupationScore(const std::vector<int>& controlled, const CCountryTag& enemy,
	const std::vector<CCountryTag>& enemySide, int enemyTotal, int ownTotal)
{
	CFixedPoint sum;
	VisitOccupation(controlled, enemy, enemySide, enemyTotal, ownTotal,
		[&sum](const CProvince&, CFixedPoint share, bool) { sum += share; });
	return sum.GetRaw() / 1000;
}

// The result is seen from the first country, positive when it is ahead. With battles at 55, the
// attackers' occupation at 20 and the defenders' at 5, the attacker gets 40 + 20 - 5 = 55 and the
// defender, asking the other way round, -55.
int CWar::GetWarScore(const CCountryTag& first, const CCountryTag& second) const
{
	const bool firstAttacks = IsAttacker(first);
	const CCountryTag& attacker = firstAttacks ? first : second;
	const CCountryTag& defender = firstAttacks ? second : first;
	const int sign = firstAttacks ? 1 : -1;
	// The attacker is tested first, so if both count as beaten, the attacker loses.
	if (IsBeaten(defender, m_Defenders, attacker))
		return -100 * sign;
	if (IsBeaten(attacker, m_Attackers, defender))
		return 100 * sign;
	int score = 0;
	// Battles are kept for the war as a whole, so they count only between the two leaders; any
	// other pair is scored on land and blockades alone.
	if (CWar::LeadsSide(m_Attackers, attacker) && CWar::LeadsSide(m_Defenders, defender))
		score = std::clamp(GetBattleScore(), -MAX_BATTLE_SCORE, MAX_BATTLE_SCORE) * sign;
	const std::vector<CCountryTag> defenders = ScoringPartyOf(defender, m_Defenders);
	const std::vector<CCountryTag> attackers = ScoringPartyOf(attacker, m_Attackers);
	const int defenderTotal = SumWarScorePoints(defenders);
	const int attackerTotal = SumWarScorePoints(attackers);
	// Each member's part is cut to a whole number before it is added, so two members at raw 600
	// each give 0, not 1.
	for (const CCountryTag& tag : defenders)
		score -= sign * GetOccupationScore(ControlledBy(tag), attacker, m_Attackers, attackerTotal, defenderTotal);
	for (const CCountryTag& tag : attackers)
		score += sign * GetOccupationScore(ControlledBy(tag), defender, m_Defenders, defenderTotal, attackerTotal);
	return std::clamp(score, -MAX_SCORE, MAX_SCORE);
}

std::string CWar::GetBattlesText(int sign) const
{
	if (m_Battles.size() > MAX_BATTLE_LINES)
	{
		const int score = std::clamp(GetBattleScore() * sign, -MAX_BATTLE_SCORE, MAX_BATTLE_SCORE);
		return Localise("BATTLES_SCORE") + (score > 0 ? "+" : "") + std::to_string(score) + "\n";
	}
	std::string text;
	// Single lines are not capped: battles of +30 and +25 are both shown in full, though
	// GetWarScore counts 40 for them.
	for (const CBattleResult* battle : m_Battles)
	{
		const CFixedPoint score = battle->GetResult() ? battle->GetScore() : CFixedPoint() - battle->GetScore();
		text += SignedText(score * CFixedPoint(sign)) + "%: " + Localise1("BATTLE_OF", "PROVINCE", battle->GetName()) +
			"\n";
	}
	return text;
}

std::string CWar::GetOccupationText(const std::vector<int>& controlled, const CCountryTag& enemy,
	const std::vector<CCountryTag>& enemySide, int sign, int enemyTotal, int ownTotal)
{
	std::string text;
	VisitOccupation(controlled, enemy, enemySide, enemyTotal, ownTotal,
		[&text, sign](const CProvince& province, CFixedPoint share, bool blockade) {
			// Shares this small get no line, whatever their sign, yet they still count in
			// GetOccupationScore.
			if ((share < CFixedPoint() ? -share : share) < FIXED_0_01)
				return;
			text += SignedText(share * CFixedPoint(sign)) + "%: " +
				(blockade ? Localise("BLOCKADED_PEACE") + " " : std::string()) + province.GetName() + "\n";
		});
	return text;
}
