// The diplomacy agent's peace-making: when to end a war with an enemy, and the terms of a white peace, a surrender or
// a demand, bought term by term with the war score.
#include "ai/AIDiplomacyAgent.h"

#include "ai/CountryAI.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "diplomacy/PeaceOffer.h"
#include "diplomacy/PeaceTermCost.h"
#include "diplomacy/Relation.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/Area.h"
#include "map/CityConnectionDatabase.h"
#include "map/Province.h"
#include "military/PathSearch.h"
#include "rules/Culture.h"
#include "rules/Defines.h"
#include "script/Keywords.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The working state of a demand, handed from one term to the next. The budget is the war score
// still to be spent, and members are the countries whose land may be named. Once capitalTaken is
// set, no more provinces, vassalage or releases are added. The shortfall keeps the smallest gap by
// which a wanted province was too dear; its huge starting value means that none was.
struct CAIDiplomacyAgent::SPeaceTerms
{
	CPeaceOffer offer;
	CFixedPoint budget;
	std::vector<CCountryTag> members;
	bool capitalTaken = false;
	CFixedPoint shortfall = CFixedPoint::FromRaw(std::numeric_limits<std::int32_t>::max());
};

namespace
{
// An enemy wholly taken and small enough is offered annexation with this score.
constexpr float ANNEX_SCORE = 100000.0f;
// Days before another proposal to the same enemy; fewer when the enemy is beaten.
constexpr int PEACE_WAIT_DAYS = 31;
constexpr int BEATEN_PEACE_WAIT_DAYS = 4;
// Above this the country wants the enemy as its vassal rather than annexed.
constexpr int VASSAL_WISH = 200;
// A demand the computer enemy would take with no better chance than this is not sent.
constexpr int DEMAND_MIN_CHANCE = 70;

// Rounds to the nearest whole number, halves to even.
int RoundEven(double value)
{
	// The halves go to even only under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
	return static_cast<int>(std::nearbyint(value));
}

// A term's cost rounded to whole percent.
CFixedPoint WholePercent(CFixedPoint cost)
{
	// Unlike RoundEven, this takes halves up: a raw cost of 2500 becomes 3, while 2499 becomes 2.
	return CFixedPoint((cost.GetRaw() + 500) / 1000);
}

int MonthsSinceDate(const CDate& date)
{
	// A date that was not set counts as no time passed, so it can't make a war look endlessly old.
	if (date == CDate::InitNull())
		return 0;
	return CGameState::GetInstance()->GetDate().GetTotalMonths() - date.GetTotalMonths();
}

const CProvince* FindConstProvince(int id)
{
	return CGameState::GetInstance()->FindProvince(id);
}

// 1 plus the strengths of the countries at war with the country.
float EnemyStrengthOf(const CCountry& country)
{
	// The starting 1 keeps the ratio in ConsiderPeace from dividing by zero when a country has no
	// enemies that can be found.
	float strength = 1.0f;
	for (const CCountryTag& enemy : country.GetEnemies())
	{
		if (const CCountry* other = NCommandFields::FindCountry(enemy))
			strength += other->GetMilitaryStrength().ToFloat();
	}
	return strength;
}

// The treasury rounded to whole ducats, halves to even.
CFixedPoint RoundedTreasury(const CCountry& country)
{
	return CFixedPoint(RoundEven(static_cast<double>(country.GetTreasury().GetRaw()) / 1000.0));
}

// The payer's tax base between 0.1 and 100, the measure of gold in war score.
CFixedPoint GoldFactor(const CCountry& payer)
{
	// The lower bound matters because AddGoldTerm divides by this factor.
	return std::clamp(payer.GetTaxBase(), CFixedPoint::FromRaw(100), CFixedPoint(100));
}

// The country can take the enemy whole: it controls all the enemy owns, and the enemy controls nothing and is small.
bool CanAnnexOutright(const CCountry& country, const CCountry& enemy)
{
	// An enemy without provinces has to be turned away here, since all_of is true for an empty
	// range.
	if (!country.IsAtWarWith(enemy.GetTag()) || !enemy.GetControlledProvinces().empty() ||
		enemy.GetOwnedProvinces().empty() || !enemy.CanBeAnnexed(country.GetTag()))
		return false;
	return std::all_of(enemy.GetOwnedProvinces().begin(), enemy.GetOwnedProvinces().end(), [&country](int id) {
		const CProvince* province = FindConstProvince(id);
		return province != nullptr && province->GetController() == country.GetTag();
	});
}

// A member of the side holds a province of one of the country's supply areas.
bool SideHoldsGroundIn(const std::vector<CCountryTag>& side, const CCountry& country)
{
	for (const CArea* area : country.GetAreas())
	{
		for (const CProvince* province : area->GetProvinces())
		{
			if (CWar::IsOnSide(side, province->GetEffectiveController()))
				return true;
		}
	}
	return false;
}

// The country could carry the war into one of the enemy's supply areas, by landing or by land.
bool CanReach(const CCountry& country, const CCountry& enemy)
{
	const bool naval = country.GetTransportCapacity() >= 1 && country.HasNavalSuperiority();
	const CProvince* capital = FindConstProvince(country.GetCapital());
	for (const CArea* area : enemy.GetAreas())
	{
		if (area->GetProvinces().empty())
			continue;
		if (naval && country.CanInvadeArea(area, -1))
			return true;
		// Only the first province of the area is tried as the goal, and the route itself is thrown
		// away; what counts is that there is one.
		CList<int> route;
		if (capital != nullptr && FindLandPathForCountry(country, capital, area->GetProvinces().front(), route, false))
			return true;
	}
	return false;
}

bool IsRealProvince(const CProvince* province)
{
	return province != nullptr && province->IsLand();
}

// Every province the enemy's side owns that a demand may still name: land not yet in the offer, and the enemy's
// capital only where a capital may be demanded. The visit gets the owner's tag, the owner and the province.
template <typename Terms, typename Visit>
void ForEachDemandableProvince(const Terms& terms, const CCountry& enemy, Visit visit)
{
	// The offer is read anew on each walk, so provinces taken in an earlier round drop out of the
	// next one. Members whose country can't be found are passed over.
	for (const CCountryTag& member : terms.members)
	{
		const CCountry* owner = NCommandFields::FindCountry(member);
		if (owner == nullptr)
			continue;
		for (int id : owner->GetOwnedProvinces())
		{
			const CProvince* province = FindConstProvince(id);
			// Only the capital of the enemy itself is tested here; capitals of the other members
			// reach the visit, which must judge them on its own.
			if (!IsRealProvince(province) || terms.offer.HasProvince(id) ||
				(id == enemy.GetCapital() && !IsCapitalDemandable(*province)))
				continue;
			visit(member, *owner, *province);
		}
	}
}

// The chosen province joins the demand and its cost leaves the budget.
template <typename Terms>
void TakeDemandedProvince(int id, CFixedPoint cost, const CCountry& enemy, Terms& terms)
{
	terms.offer.AddProvince(id);
	terms.budget -= cost;
	if (id == enemy.GetCapital())
		terms.capitalTaken = true;
}
}

// Reads what the last proposal to the country was worth: positive for a demand, negative for a
// surrender, 0 for a white peace. An index outside the table also gives 0.
int CAIDiplomacyAgent::GetPeaceValue(const CCountryTag& country) const
{
	const int index = country.GetIndex();
	return index >= 0 && index < static_cast<int>(m_PeaceValues.size()) ? m_PeaceValues[static_cast<std::size_t>(index)] : 0;
}

// The percentage of the country's land in foreign hands, with the capital weighing a tenth of the
// number of cities but at least 5. With 20 cities and 20 owned provinces the weights add up to 24,
// so losing the capital alone gives 5 / 24, or 21 percent.
int CAIDiplomacyAgent::GetOccupiedShare(const CCountry& country)
{
	const CFixedPoint capitalWeight = std::max(CFixedPoint(country.GetNumCities()) / CFixedPoint(10), CFixedPoint(5));
	CFixedPoint total;
	CFixedPoint taken;
	for (int id : country.GetOwnedProvinces())
	{
		const CProvince* province = FindConstProvince(id);
		if (province == nullptr)
			continue;
		const CFixedPoint weight = id == country.GetCapital() ? capitalWeight : CFixedPoint(1);
		total += weight;
		if (!(province->GetController() == country.GetTag()))
			taken += weight;
	}
	// A country without provinces has nothing to lose and would otherwise divide by zero.
	if (total <= CFixedPoint())
		return 0;
	return RoundEven(100.0 * static_cast<double>(taken.GetRaw()) / static_cast<double>(total.GetRaw()));
}

// Decides whether to seek peace with one enemy and of which kind. Early exits cover missing wars,
// recent proposals, overlords who do the talking and young stalemates; an enemy that can be
// annexed whole is settled at once. Below a score of -9 the losing branch weighs white peace
// against surrender. Otherwise a chance is built up and rolled for white peace or a demand.
// ProposeWhitePeace, OfferSurrender and DemandPeace draw up the offers themselves.
void CAIDiplomacyAgent::ConsiderPeace(const CCountryTag& enemyTag)
{
	const CCountry* country = GetCountryTag().GetCountry();
	const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
	const CWar* war = country != nullptr && enemy != nullptr ? country->GetWarWith(enemyTag) : nullptr;
	if (war == nullptr || !war->HasParticipants())
		return;
	const CCountryTag& self = GetCountryTag();
	const bool weAttack = war->IsAttacker(self);
	const std::vector<CCountryTag>& ours = weAttack ? war->GetAttackers() : war->GetDefenders();
	const std::vector<CCountryTag>& theirs = weAttack ? war->GetDefenders() : war->GetAttackers();
	const bool weLead = CWar::LeadsSide(ours, self);
	const bool theyLead = CWar::LeadsSide(theirs, enemyTag);
	// Two lesser members can't settle anything between them: at least one of the two must lead its
	// side.
	if (!weLead && !theyLead)
		return;
	const bool bothLeaders = weLead && theyLead;
	const int score = war->GetWarScore(self, enemyTag);

	// A proposal waits a month after the last one, a few days when the enemy is beaten.
	const CCountryAI& memory = country->GetCountryAI();
	const CCountryAI::RecentRequests& recent = memory.GetRecentRequests(CCountryAI::RECENT_PEACE);
	if (enemyTag.GetIndex() >= 0 && enemyTag.GetIndex() < static_cast<int>(recent.size()))
	{
		const int days = GetToday() - recent[static_cast<std::size_t>(enemyTag.GetIndex())].first;
		if (days < PEACE_WAIT_DAYS && !(score == 100 && days >= BEATEN_PEACE_WAIT_DAYS))
			return;
	}

	const CDate today = CGameState::GetInstance()->GetDate();
	const CProvince* enemyCapital = FindConstProvince(enemy->GetCapital());
	// Annexation also needs a common border, or a port at the enemy's capital and one in our own
	// capital area.
	if (CanAnnexOutright(*country, *enemy) &&
		(country->IsNeighbourIndex(enemyTag.GetIndex()) ||
			(enemyCapital != nullptr && enemyCapital->GetPort() != nullptr && country->GetNumPortsInCapitalArea() > 0)) &&
		memory.GetVassalWish(enemyTag) < VASSAL_WISH)
	{
		CPeaceOffer offer;
		offer.SetDemand(true);
		offer.SetAnnex(true);
		auto request = std::make_unique<CRequestPeaceAction>(self, enemyTag, offer, today);
		if (request->CanSend())
			OfferCandidate(std::move(request), ANNEX_SCORE);
		// This return stands outside the CanSend test, so an enemy ripe for annexation gets no
		// lesser terms from this call, even when the request can't go out.
		return;
	}

	// Where an overlord fights in the same war, the vassal's peace is left to him, on our side as
	// well as on the enemy's.
	if (NCommandFields::IsRealCountry(country->GetOverlordTag()) && war->IsFoughtBetween(country->GetOverlordTag(), enemyTag))
		return;
	if (NCommandFields::IsRealCountry(enemy->GetOverlordTag()) && war->IsFoughtBetween(enemy->GetOverlordTag(), self))
		return;

	// Capacity is the will to fight on, and nearly every test below leans on it. When the wear
	// applies, a war of 40 months takes 20 from a capacity of 60 at a score of 10, but 40 at a
	// score of 0 or less. It doesn't fall below 0 there.
	float capacity = static_cast<float>(country->GetWarCapacity());
	const float quiet = static_cast<float>(MonthsSinceDate(war->GetActionDate()));
	const int months = MonthsSinceDate(war->GetStartDate());
	// A long war the country can carry nowhere wears its will down.
	if (months > 23 && score < 25 && !SideHoldsGroundIn(theirs, *country) && !CanReach(*country, *enemy))
		capacity = std::max(0.0f,
			capacity - static_cast<float>(RoundEven(score > 0 ? static_cast<double>(months) / 2.0 : months)));
	// A war with a score between -9 and 9 is left alone for a while: a capacity of 50 gives it 12
	// months, and 25 or less gives the minimum of 6.
	const float stalemate = std::max(6.0f, 0.24f * capacity);
	if (score >= -9 && score <= 9 && months < RoundEven(stalemate))
		return;

	// Above 1, the country's enemies are together stronger than those the enemy has to face.
	const float ratio = EnemyStrengthOf(*country) / EnemyStrengthOf(*enemy);
	int want = 0;
	int held = 0;
	for (const CCountryTag& member : theirs)
	{
		const CCountry* other = NCommandFields::FindCountry(member);
		// Only the enemy and its own vassals count, as these are the countries whose land a
		// separate peace with it can touch.
		if (other == nullptr || !(member == enemyTag || other->GetOverlordTag() == enemyTag))
			continue;
		want += memory.SumConquerWishes(member, false, false);
		held += memory.SumConquerWishes(member, true, false);
	}

	if (score < -9)
	{
		// The will to give in, of which half is used as a percentage. With a capacity of 50, open
		// wishes, a score of -60, 20 percent occupied and a ratio of 1.5, a country that doesn't
		// lead gets 30 - 10 + 30 + 30 = 80, so it goes on to an offer in 40 of 100 rolls.
		float will = 80.0f - capacity;
		if (weLead)
			will -= 10.0f;
		if (want < 1)
			will += static_cast<float>(RoundEven(3.0 * quiet));
		else
			will -= 10.0f;
		// The score is negative here, so subtracting half of it raises the will.
		if (score < -50)
			will -= static_cast<float>(score / 2);
		const int occupied = GetOccupiedShare(*country);
		if (occupied < 99)
			will += static_cast<float>(RoundEven(static_cast<double>(occupied) * ratio));
		else
			will += 400.0f;
		if (static_cast<float>(AIRandom() % 100) >= will / 2.0f)
			return;
		if (war->CanWhitePeace(self, enemyTag))
		{
			// White peace is asked for only while less than this share of the country is occupied.
			// A capacity of 30 sets the limit at 40 percent, or 20 once the enemy holds the
			// capital; from 41 upwards it starts at 50.
			float threshold = capacity < 41.0f ? capacity + 10.0f : 50.0f;
			const CProvince* capital = FindConstProvince(country->GetCapital());
			if (capital != nullptr && capital->GetController() == enemyTag)
				threshold /= 2.0f;
			if (static_cast<float>(occupied) < threshold)
			{
				// A player who began the war is not asked to give it up for nothing.
				const bool humanAttacker = !CGameState::GetInstance()->IsAIControlled(enemyTag.GetIndex()) &&
					war->GetOriginalAttacker() == enemyTag;
				if (!humanAttacker)
					ProposeWhitePeace(enemyTag);
				return;
			}
		}
		// A surrender is offered only to an enemy the computer doesn't control; against a computer
		// enemy the losing branch ends here without an offer.
		if (!CGameState::GetInstance()->IsAIControlled(enemyTag.GetIndex()))
			OfferSurrender(enemyTag, bothLeaders);
		return;
	}

	// Winning or even: does the war go on for more?
	int overrun = 0;
	int best = 0;
	bool canAnnex = false;
	bool collapsing = false;
	// Looks over the free countries of the other side for reasons to fight on: other members
	// already overrun, the greatest wish for another member's land, and a member that could be
	// annexed.
	for (const CCountryTag& member : theirs)
	{
		const CCountry* other = NCommandFields::FindCountry(member);
		if (other == nullptr || NCommandFields::IsRealCountry(other->GetOverlordTag()))
			continue;
		if (!(member == enemyTag))
		{
			if (other->GetControlShare(false, false) > CFixedPoint::FromRaw(98999))
				++overrun;
			best = std::max(best, memory.SumConquerWishes(member, false, false));
		}
		if (!other->CanBeAnnexed(self))
			continue;
		const CProvince* capital = FindConstProvince(other->GetCapital());
		// Whoever holds the member's capital would be the one to annex it. While the member still
		// holds it, or it can't be found, the country reckons with itself.
		const CCountryTag holder =
			capital == nullptr || capital->GetController() == member ? self : capital->GetController();
		if (holder == self && memory.GetVassalWish(enemyTag) > VASSAL_WISH - 1)
			continue;
		const CCountry* holding = NCommandFields::FindCountry(holder);
		if (holding != nullptr && CWar::IsOnSide(ours, holder) && !NCommandFields::IsRealCountry(holding->GetOverlordTag()) &&
			holding->IsNeighbourIndex(member.GetIndex()) && (CWar::LeadsSide(ours, holder) || CWar::LeadsSide(theirs, member)))
			canAnnex = true;
		if (other->GetControlledProvinces().empty() && score < 100)
			collapsing = true;
	}
	// A strong country holds out for annexation: with a capacity above 70 and a ratio below 1.5 it
	// seeks no peace while some member can be annexed but the leader can't. A member that controls
	// nothing more, at a score below 100, lifts this.
	const CCountry* theirLeader = NCommandFields::FindCountry(theirs.front());
	if (theyLead && !collapsing && canAnnex && capacity > 70.0f && ratio < 1.5f && theirLeader != nullptr &&
		!theirLeader->CanBeAnnexed(self))
		return;

	int taken = 0;
	int byUs = 0;
	for (int id : enemy->GetOwnedProvinces())
	{
		const CProvince* province = FindConstProvince(id);
		if (province == nullptr || province->GetController() == enemyTag)
			continue;
		// Losses to anyone count as taken, rebels and allies included; byUs counts only what this
		// country controls.
		++taken;
		if (province->GetController() == self)
			++byUs;
	}
	const int owned = static_cast<int>(enemy->GetOwnedProvinces().size());
	// Halves go to even here as well: 7 of 8 provinces are 87.5 percent, which becomes 88.
	const int percentTaken = owned > 0 ? RoundEven(100.0 * taken / owned) : 0;

	bool eager = false;
	// A country that neither leads its side nor shares a coalition with the leader has little
	// stake in the war, so it is eager to leave and its capacity is halved.
	if (!weLead && !country->IsInCoalitionWith(ours.front()))
	{
		eager = true;
		capacity /= 2.0f;
	}
	// A score of 10 with a capacity of 23 is just low enough to make it eager. Otherwise two
	// leaders fight on when more than one other member is overrun, or when wishes here are still
	// open and another member has something more desirable.
	if (static_cast<float>(score) + capacity <= 33.0f)
		eager = true;
	else if (!eager && theyLead && weLead && (overrun > 1 || (held < want && want < best)))
		return;

	// From here the chance is a percentage. A capacity of 60 and a score of 60 give 40 + 60 = 100;
	// in a war of 30 months, 2 quiet ones add 10. A wanted border province still in enemy hands
	// halves 110 to 55, and the last halving leaves 27.
	int chance = 100 - RoundEven(capacity);
	if (score > 50)
		chance += score;
	if (score == 100)
		chance = 100;
	// An enemy that began a revolutionary war doesn't profit from the quiet months, and its chance
	// is halved again near the end unless nearly all its land is taken.
	const bool rebel = war->IsRevolutionary() && war->IsAttacker(enemyTag);
	if (!rebel && months > 24)
		chance += RoundEven(5.0 * quiet);
	if (eager)
		chance += 5;
	else
	{
		// The province it wants most lies at its border still in the enemy's hands: take it first.
		for (const CCountryAI::SProvinceWish& wish : memory.GetConquerWishes())
		{
			const CProvince* province = FindConstProvince(wish.province);
			if (province == nullptr || !(province->GetOwner() == enemyTag))
				continue;
			if (province->BordersCountry(self) && wish.province != enemy->GetCapital() &&
				!(province->GetController() == self))
				chance /= 2;
			// The first wish for a province the enemy owns decides alone, whether or not it halved
			// the chance.
			break;
		}
	}
	if (!weLead)
		chance += 6 * byUs;
	// The halving must come before the overrides below, which set the chance to 100 when every
	// wish is held and to 0 when a stronger leader holds under three quarters of them in the first
	// two years.
	chance /= 2;
	if (want > 0)
	{
		if (held == want)
			chance = 100;
		else if (!eager && ratio < 1.0f && static_cast<float>(held) / static_cast<float>(want) < 0.75f && weLead &&
			months < 24)
			chance = 0;
	}
	// The extra 1000 lifts the chance past any roll, even after it was set to 0 just above.
	if (percentTaken > 98)
		chance += 1000;
	else if (rebel)
		chance /= 2;
	if (AIRandom() % 100 >= chance)
		return;
	// An eager country takes a white peace where the war allows one; in every other case it draws
	// up a demand.
	if (eager && war->CanWhitePeace(self, enemyTag))
		ProposeWhitePeace(enemyTag);
	else
		DemandPeace(enemyTag, bothLeaders);
}

// Offers peace without terms, which is what a default offer stands for. The stored value is
// cleared even if the request is then blocked or can't be sent. With 12 provinces owned by the
// enemy, the candidate scores 62.
void CAIDiplomacyAgent::ProposeWhitePeace(const CCountryTag& enemyTag)
{
	const std::size_t index = static_cast<std::size_t>(enemyTag.GetIndex());
	// A negative index turns into a huge unsigned number, so this one comparison keeps out both
	// ends.
	if (index < m_PeaceValues.size())
		m_PeaceValues[index] = 0;
	const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
	if (enemy == nullptr || IsRequestBlocked(enemyTag, 0, KEYWORD_REQUESTPEACE))
		return;
	auto request =
		std::make_unique<CRequestPeaceAction>(GetCountryTag(), enemyTag, CPeaceOffer(), CGameState::GetInstance()->GetDate());
	if (request->CanSend())
		OfferCandidate(std::move(request), static_cast<float>(enemy->GetOwnedProvinces().size()) + 50.0f);
}

// Picks the own province, held by the enemy, that is worth most as a concession, adds it to the
// offer and returns its cost. A cost of zero tells OfferSurrender to stop. The capital and
// provinces without tax are left out. The cost isn't weighed against a budget here, and the own
// country must exist.
CFixedPoint CAIDiplomacyAgent::AddProvinceToCede(const CCountryTag& enemyTag, CPeaceOffer& offer) const
{
	const CCountry& country = *GetCountryTag().GetCountry();
	const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
	if (enemy == nullptr)
		return CFixedPoint();
	const CCulture* ownCulture = country.GetPrimaryCulture();
	const CCulture* enemyCulture = enemy->GetPrimaryCulture();
	int winner = -1;
	float best = 0.0f;
	for (int id : enemy->GetControlledProvinces())
	{
		const CProvince* province = FindConstProvince(id);
		if (!IsRealProvince(province) || !(province->GetOwner() == GetCountryTag()) || id == country.GetCapital() ||
			offer.HasProvince(id) || province->GetBaseTax() == CFixedPoint())
			continue;
		// A province of less than one whole tax counts as one.
		float worth = 1000.0f / static_cast<float>(std::max(province->GetBaseTax().GetWhole(), 1));
		const CCulture* culture = province->GetCulture();
		const auto* group = culture != nullptr ? culture->GetGroup() : nullptr;
		// Poor land foreign to us goes first. A base tax of 4 starts at 250; another culture group
		// makes it 500, the enemy's group 1000 and an enemy core 2000. Without a border to the
		// enemy that drops to 40.
		if (ownCulture == nullptr || group != ownCulture->GetGroup())
		{
			worth *= 2.0f;
			if (enemyCulture != nullptr && group == enemyCulture->GetGroup())
				worth *= 2.0f;
			if (province->IsCoreOf(enemyTag))
				worth *= 2.0f;
		}
		if (!province->BordersCountry(enemyTag))
			worth /= 50.0f;
		if (enemy->IsDominanceObjective(id))
			worth *= 100.0f;
		if (worth > best)
		{
			best = worth;
			winner = id;
		}
	}
	if (winner < 0)
		return CFixedPoint();
	offer.AddProvince(winner);
	return GetPeaceTermCost(enemyTag, KEYWORD_PO_DEMAND_PROVINCES, CCountryTag(), CCountryTag(), 0, winner);
}

// Builds an offer in which this country gives way, spending a budget in a fixed order: the outcome
// of an independence war, released vassals, ceded provinces, and then gold or a bare admission of
// defeat for what is left.
void CAIDiplomacyAgent::OfferSurrender(const CCountryTag& enemyTag, bool bothLeaders)
{
	(void)bothLeaders;
	const CCountry& country = *GetCountryTag().GetCountry();
	const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
	const CWar* war = enemy != nullptr ? country.GetWarWith(enemyTag) : nullptr;
	if (war == nullptr)
		return;
	const CCountryTag& self = GetCountryTag();
	// The score is seen from our side and is negative when losing, so the sign is turned to get
	// what the enemy has earned.
	const int conceded = -war->GetWarScore(self, enemyTag);
	const int occupied = GetOccupiedShare(country);
	const CFixedPoint share = occupied > 20 ? CFixedPoint(occupied) / CFixedPoint(100) : CFixedPoint::FromRaw(200);
	// A weary country offers more of what it has lost. Half occupied with a war exhaustion of 5
	// gives 0.5 * 0.2 * 5 = 0.5, so a score of -60 makes a budget of 30. The factor stays between
	// 0.1 and 1.
	const CFixedPoint weariness =
		std::clamp(share * CFixedPoint::FromRaw(200) * country.GetWarExhaustion(), CFixedPoint::FromRaw(100), CFixedPoint(1));
	CFixedPoint budget = weariness * CFixedPoint(conceded);

	CPeaceOffer offer;
	offer.SetDemand(false);
	offer.SetParticipants(self, enemyTag);
	if (budget > CFixedPoint() && war->IsIndependenceWar())
	{
		// The losing side decides the outcome: a beaten rebel becomes a vassal, while a beaten
		// defender grants the independence it fought against.
		if (war->GetOriginalAttacker() == self)
		{
			offer.SetVassal(true);
			budget -= CFixedPoint(NDiplomacy::PEACE_COST_IW_BECOME_VASSAL);
		}
		else if (war->GetOriginalDefender() == self)
		{
			offer.SetIndependence(true);
			budget -= CFixedPoint(NDiplomacy::PEACE_COST_BECOME_INDEPENDENT);
		}
	}
	if (budget > CFixedPoint())
	{
		for (const CCountryTag& vassal : country.GetVassals())
		{
			const CFixedPoint cost =
				WholePercent(GetPeaceTermCost(enemyTag, KEYWORD_PO_RELEASE_VASSALS, CCountryTag(), vassal, 0, -1));
			// A vassal may overdraw the budget by up to 5: with 3 left, one costing 8 is still
			// released.
			if (budget - cost >= CFixedPoint(-5))
			{
				offer.AddReleasedVassal(vassal);
				budget -= cost;
			}
			if (budget < CFixedPoint(1))
				break;
		}
	}
	while (budget > CFixedPoint(10))
	{
		// Provinces are ceded only while more than 10 is left, so a small rest goes to gold
		// instead. The zero check also keeps the loop from running on when nothing more can be
		// ceded.
		const CFixedPoint cost = AddProvinceToCede(enemyTag, offer);
		if (cost == CFixedPoint())
			break;
		budget -= cost;
	}
	if (budget > CFixedPoint())
	{
		// An offer that still holds no terms admits defeat; gold is added only to one that already
		// gives something.
		if (offer.IsWhitePeace(false))
			offer.SetConcede(true);
		else if (NDiplomacy::PEACE_COST_GOLD_STEP > CFixedPoint())
		{
			const CFixedPoint gold = std::min(budget * GoldFactor(country) / NDiplomacy::PEACE_COST_GOLD_STEP,
				RoundedTreasury(country));
			offer.SetTreasury(gold.GetWhole());
		}
	}
	offer.SetParticipants(self, enemyTag);
	const int value = offer.GetTotalCost(false);
	const std::size_t index = static_cast<std::size_t>(enemyTag.GetIndex());
	// Stored as a negative number, which marks what the country was ready to pay rather than to
	// ask.
	if (index < m_PeaceValues.size())
		m_PeaceValues[index] = -value;
	if (IsRequestBlocked(enemyTag, -value, KEYWORD_REQUESTPEACE))
		return;
	auto request = std::make_unique<CRequestPeaceAction>(self, enemyTag, offer, CGameState::GetInstance()->GetDate());
	if (request->CanSend())
		OfferCandidate(std::move(request), static_cast<float>(enemy->GetOwnedProvinces().size()) + 50.0f);
}

// Builds a demand in order of importance, each step spending from the same budget: independence
// outcome, a wished-for vassal, wanted provinces, other provinces, vassalage again, released
// nations, and finally treaties and gold. The order matters because earlier terms leave less for
// later ones. It may end in a white peace when too little budget remains, or in nothing when a
// wanted province is nearly affordable.
void CAIDiplomacyAgent::DemandPeace(const CCountryTag& enemyTag, bool bothLeaders)
{
	const CCountry& country = *GetCountryTag().GetCountry();
	const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
	const CWar* war = enemy != nullptr ? country.GetWarWith(enemyTag) : nullptr;
	if (war == nullptr || !war->HasParticipants())
		return;
	const CCountryTag& self = GetCountryTag();
	const CGameState* state = CGameState::GetInstance();
	const bool weAttack = war->IsAttacker(self);
	const std::vector<CCountryTag>& ours = weAttack ? war->GetAttackers() : war->GetDefenders();
	const std::vector<CCountryTag>& theirs = weAttack ? war->GetDefenders() : war->GetAttackers();
	const bool weLead = CWar::LeadsSide(ours, self);
	const int score = war->GetWarScore(self, enemyTag);
	const bool borders = country.IsNeighbourIndex(enemyTag.GetIndex());

	SPeaceTerms terms;
	// A leader answers for its whole side, so all its land is open to demands; any other enemy
	// answers only for itself and its vassals in the war.
	if (CWar::LeadsSide(theirs, enemyTag))
		terms.members = theirs;
	else
	{
		terms.members.push_back(enemyTag);
		for (const CCountryTag& member : theirs)
		{
			const CCountry* other = NCommandFields::FindCountry(member);
			if (other != nullptr && other->GetOverlordTag() == enemyTag && !(member == enemyTag))
				terms.members.push_back(member);
		}
	}
	// Long and quiet wars lower the demands by up to 40. A war of 24 months, 3 of them quiet,
	// takes off 4 + 6 = 10, so a leader with a score of 50 against a computer enemy gets 50 + 10 -
	// 10 + 10 = 60. The budget is capped at 100.
	const int months = MonthsSinceDate(war->GetStartDate()) / 6 + 2 * MonthsSinceDate(war->GetActionDate());
	const int budget = std::min(score + (weLead ? 10 : 0) + (state->IsAIControlled(enemyTag.GetIndex()) ? 0 : 10) -
			std::min(months, 40) + 10,
		100);
	terms.budget = CFixedPoint(budget);
	CPeaceOffer& offer = terms.offer;
	offer.SetDemand(true);
	offer.SetParticipants(self, enemyTag);
	// The mirror image of OfferSurrender: here this country is winning, so as original defender it
	// demands vassalage and as original attacker its independence.
	if (war->IsIndependenceWar())
	{
		if (war->GetOriginalDefender() == self)
		{
			offer.SetVassal(true);
			terms.budget -= CFixedPoint(NDiplomacy::PEACE_COST_IW_BECOME_VASSAL);
		}
		else if (war->GetOriginalAttacker() == self)
		{
			offer.SetIndependence(true);
			terms.budget -= CFixedPoint(NDiplomacy::PEACE_COST_BECOME_INDEPENDENT);
		}
	}
	if (country.GetCountryAI().GetVassalWish(enemyTag) > 0 && score > 0 && weLead && borders && terms.members.size() == 1)
		AddBecomeVassalTerm(enemyTag, terms);
	// Each call takes one province and lowers the budget, so the loop runs until nothing wanted is
	// affordable.
	while (AddCoreDemands(enemyTag, terms))
	{
	}
	// When no province was affordable but the cheapest miss could still be earned, the country
	// waits. At a score of 60, a shortfall of 20 is within the 40 still to be won, so nothing is
	// sent unless vassalage is already in the demand.
	const bool unreachable = offer.GetProvinces().empty() && terms.shortfall > CFixedPoint() &&
		terms.shortfall < CFixedPoint(100) - CFixedPoint(score);
	if (unreachable && !offer.IsVassal())
		return;
	if (terms.budget < CFixedPoint(1))
	{
		if (war->CanWhitePeace(self, enemyTag))
			ProposeWhitePeace(enemyTag);
		return;
	}
	if (country.GetNumPortsInCapitalArea() > 0)
		AddProvinceDemands(enemyTag, terms);
	if (score > 0 && weLead && borders)
	{
		// Vassalage gets a second try here without a wish for it; if it was added before, the call
		// does nothing.
		if (!terms.capitalTaken)
		{
			if (terms.members.size() == 1)
				AddBecomeVassalTerm(enemyTag, terms);
			AddReleaseAnnexedTerms(enemyTag, terms);
		}
	}
	else if (!terms.capitalTaken && score > 0)
		AddReleaseAnnexedTerms(enemyTag, terms);
	// A demand that found no terms asks at least for an admission of defeat, and then leaves out
	// treaties and gold.
	if (offer.IsWhitePeace(false) && terms.budget > CFixedPoint())
	{
		offer.SetConcede(true);
		terms.budget -= GetPeaceTermCost(self, KEYWORD_PO_CONCEDE_DEFEAT, CCountryTag(), CCountryTag(), 0, -1);
	}
	if (!offer.IsConcede())
	{
		AddAnnulTreatiesTerms(enemyTag, terms);
		AddGoldTerm(enemyTag, terms);
	}
	int value = offer.GetTotalCost(false);
	// A demand beyond the whole score gives up its gold first.
	if (value > 100 && offer.GetTreasury() > 0)
	{
		offer.SetTreasury(0);
		value = offer.GetTotalCost(false);
	}
	const std::size_t index = static_cast<std::size_t>(enemyTag.GetIndex());
	if (index < m_PeaceValues.size())
		m_PeaceValues[index] = value;
	auto request = std::make_unique<CRequestPeaceAction>(self, enemyTag, offer, state->GetDate());
	if (!request->CanSend())
		return;
	// A computer enemy must be likely enough to accept; a player gets the demand whatever the
	// acceptance says.
	if (state->IsAIControlled(enemyTag.GetIndex()) && request->GetAcceptance() <= DEMAND_MIN_CHANCE)
		return;
	if (IsRequestBlocked(enemyTag, value, KEYWORD_REQUESTPEACE))
		return;
	// A demand worth 40 scores 900 between two leaders and 1100 otherwise, so a separate peace
	// comes slightly ahead.
	OfferCandidate(std::move(request), 10.0f * static_cast<float>(value + (bothLeaders ? 50 : 70)));
}

// Takes the most wished-for province that this country controls or has a core on, if the budget
// allows, and returns whether it found one. A wish of 0 can't win, and among equal wishes the
// first found stays.
bool CAIDiplomacyAgent::AddCoreDemands(const CCountryTag& enemyTag, SPeaceTerms& terms) const
{
	const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
	if (enemy == nullptr || terms.capitalTaken)
		return false;
	const CCountryTag& self = GetCountryTag();
	const CCountryAI& memory = GetCountryTag().GetCountry()->GetCountryAI();
	int winner = -1;
	int best = 0;
	CFixedPoint winnerCost;
	ForEachDemandableProvince(terms, *enemy, [&](const CCountryTag&, const CCountry&, const CProvince& province) {
		const int id = province.GetId();
		const int wish = memory.GetConquerWish(id);
		if (wish <= best || !(province.GetController() == self || province.IsCoreOf(self)))
			return;
		const CFixedPoint cost = GetPeaceTermCost(self, KEYWORD_PO_DEMAND_PROVINCES, CCountryTag(), CCountryTag(), 0, id);
		if (cost > terms.budget)
		{
			// A province that is too dear isn't chosen, but DemandPeace needs to know how close
			// the nearest one came.
			terms.shortfall = std::min(terms.shortfall, cost - terms.budget);
			return;
		}
		best = wish;
		winner = id;
		winnerCost = cost;
	});
	if (winner < 0)
		return false;
	TakeDemandedProvince(winner, winnerCost, *enemy, terms);
	return true;
}

// Rates a province the country has no wish for. With a tax of 5, an own core of the primary
// culture scores 50 + 10 + 15; a manpower of 1 and a distance of 50 add 1 + 2, giving 78. A
// military country adds the tax once more, and a capital personality drops the 10 for the culture
// group.
float CAIDiplomacyAgent::ScoreProvinceForDemand(const CProvince& province) const
{
	const CCountry& country = *GetCountryTag().GetCountry();
	const CCountryAI& memory = country.GetCountryAI();
	const float tax = province.GetBaseTax().ToFloat();
	float score = memory.IsMilitary() ? tax : 0.0f;
	if (province.IsCoreOf(GetCountryTag()))
		score += 10.0f * tax;
	const CCulture* own = country.GetPrimaryCulture();
	const CCulture* culture = province.GetCulture();
	if (own != nullptr && culture != nullptr && culture->GetGroup() == own->GetGroup() &&
		memory.GetPersonality() != CCountryAI::PERSONALITY_CAPITAL)
		score += 2.0f * tax;
	if (own != nullptr && culture == own)
		score += 3.0f * tax;
	score += province.GetManpower().ToFloat();
	const CProvince* capital = FindConstProvince(country.GetCapital());
	if (capital != nullptr)
	{
		// Next door counts as one step away.
		const float distance = std::max(capital->GetDistanceTo(province).ToFloat(), 1.0f);
		score += 100.0f / distance;
	}
	return score;
}

// Spends the remaining budget on one province per round, each time the one with the best worth for
// its cost. Every round scores all candidates anew, because a province just taken can bring others
// within reach. It ends when nothing fits, the budget is used up or the enemy's capital is taken.
void CAIDiplomacyAgent::AddProvinceDemands(const CCountryTag& enemyTag, SPeaceTerms& terms) const
{
	const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
	const CCityConnectionDatabase* connections = CCityConnectionDatabase::GetInstance();
	if (enemy == nullptr)
		return;
	const CCountryTag& self = GetCountryTag();
	const CCountryAI& memory = self.GetCountry()->GetCountryAI();
	const auto touches = [&](int id) { return connections != nullptr && connections->GroupBordersCountry(self, id); };
	while (terms.budget > CFixedPoint() && !terms.capitalTaken)
	{
		int reached = 0;
		for (int id : terms.offer.GetProvinces())
			reached += touches(id) ? 1 : 0;
		int winner = -1;
		float best = 0.0f;
		CFixedPoint winnerCost;
		ForEachDemandableProvince(terms, *enemy, [&](const CCountryTag& member, const CCountry& owner, const CProvince& province) {
			const int id = province.GetId();
			// Land held by a third country is left out, and a core counts only while its owner
			// still controls it.
			if (!(province.GetController() == self ||
					(province.GetController() == province.GetOwner() && province.IsCoreOf(self))))
				return;
			// A province whose group touches our border gets a reach of 3. Any other gets the
			// number of demanded provinces that do, so land further in opens up once a bordering
			// one is in the offer. Without either, only a port in the group lets it through.
			const int reach = touches(id) ? 3 : reached;
			const bool port = connections != nullptr && connections->GroupHasOwnedPort(id);
			if (reach == 0 && !port)
				return;
			// A capital can't be combined with vassalage or with the release of its owner as a
			// vassal, and the enemy's own capital can only be the first province demanded.
			if (id == owner.GetCapital() &&
				(!IsCapitalDemandable(province) || terms.offer.IsVassal() ||
					(member == enemyTag && !terms.offer.GetProvinces().empty()) ||
					terms.offer.IsReleasedVassal(member)))
				return;
			const CFixedPoint cost = GetPeaceTermCost(self, KEYWORD_PO_DEMAND_PROVINCES, CCountryTag(), CCountryTag(), 0, id);
			if (cost > terms.budget)
				return;
			float worth = static_cast<float>(memory.GetConquerWish(id));
			// Without a wish the general score steps in, held between 1 and 10 so that it weighs
			// little beside the 30 for each step of reach.
			if (worth == 0.0f && !memory.IsDiplomatic())
				worth = std::clamp(ScoreProvinceForDemand(province), 1.0f, 10.0f);
			worth += 30.0f * static_cast<float>(reach) + (port ? 5.0f : 0.0f) +
				(province.GetPort() != nullptr ? 1.0f : 0.0f);
			// Adding 10 to the cost keeps very cheap provinces from winning on price alone. A wish
			// of 20 with a reach of 3, a port in the group and one of its own is worth 116; at a
			// cost of 10 that makes 1160 / 20 = 58.
			const float value = worth * 10.0f / (cost.ToFloat() + 10.0f);
			if (value > best)
			{
				best = value;
				winner = id;
				winnerCost = cost;
			}
		});
		if (winner < 0)
			return;
		TakeDemandedProvince(winner, winnerCost, *enemy, terms);
	}
}

void CAIDiplomacyAgent::AddBecomeVassalTerm(const CCountryTag& enemyTag, SPeaceTerms& terms) const
{
	const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
	const CCountry& country = *GetCountryTag().GetCountry();
	// The enemy may own at most half as many provinces as we do, rounded down: with 9 of our own,
	// the limit is 4.
	if (enemy == nullptr || terms.offer.IsVassal() || !IsFreeCountry(enemyTag) || terms.budget <= CFixedPoint() ||
		enemy->GetOwnedProvinces().size() > country.GetOwnedProvinces().size() / 2)
		return;
	const CFixedPoint cost = GetPeaceTermCost(GetCountryTag(), KEYWORD_PO_BECOME_VASSAL, enemyTag, CCountryTag(), 0, -1);
	if (cost > terms.budget)
		return;
	terms.budget -= cost;
	terms.offer.SetVassal(true);
}

// Frees nations in the order the offer lists them while the budget lasts. One that is too dear is
// skipped, since a later one may cost less.
void CAIDiplomacyAgent::AddReleaseAnnexedTerms(const CCountryTag& enemyTag, SPeaceTerms& terms) const
{
	std::vector<CCountryTag> releasable;
	terms.offer.GetReleasableCountries(GetCountryTag(), enemyTag, releasable);
	for (const CCountryTag& released : releasable)
	{
		const CCountry* nation = NCommandFields::FindCountry(released);
		// A nation that still owns land is left out unless this country is its overlord.
		if (nation == nullptr || terms.offer.IsReleasedCountry(released) ||
			(!nation->GetOwnedProvinces().empty() && !(nation->GetOverlordTag() == GetCountryTag())))
			continue;
		const CFixedPoint cost = GetPeaceTermCost(GetCountryTag(), KEYWORD_PO_RELEASE_ANNEXED, enemyTag, released, 0, -1);
		if (cost > terms.budget)
			continue;
		terms.offer.AddReleasedCountry(released);
		terms.budget -= cost;
		if (terms.budget < CFixedPoint(1))
			return;
	}
}

void CAIDiplomacyAgent::AddAnnulTreatiesTerms(const CCountryTag& enemyTag, SPeaceTerms& terms) const
{
	const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
	const CGameState* state = CGameState::GetInstance();
	if (enemy == nullptr)
		return;
	// The count starts at 1, so the first slot of the country list is passed over.
	for (int index = 1; index < state->GetNumCountries(); ++index)
	{
		const CCountry* other = state->GetCountries()[static_cast<std::size_t>(index)];
		if (other == nullptr || index == enemyTag.GetIndex())
			continue;
		const CCountryTag& tag = other->GetTag();
		const CRelation* relation = enemy->GetRelation(index);
		if (relation == nullptr || relation->HasVassalAgreement() || terms.offer.IsAnnulledTreaty(tag))
			continue;
		const std::vector<CCountryTag>& guarantors = other->GetGuarantors();
		// Only a coalition, military access or a guarantee by the enemy gives something to annul;
		// vassal ties were ruled out above.
		if (!enemy->IsInCoalitionWith(tag) && !relation->HasMilitaryAccess() && !CWar::IsOnSide(guarantors, enemyTag))
			continue;
		const CFixedPoint cost =
			WholePercent(GetPeaceTermCost(GetCountryTag(), KEYWORD_PO_ANNUL_TREATIES, enemyTag, tag, 0, -1));
		// Unlike the releases, the first treaty that is too dear ends the search.
		if (cost > terms.budget)
			return;
		terms.offer.AddAnnulledTreaty(tag);
		terms.budget -= cost;
	}
}

void CAIDiplomacyAgent::AddGoldTerm(const CCountryTag& enemyTag, SPeaceTerms& terms) const
{
	const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
	if (enemy == nullptr || terms.budget < CFixedPoint::FromRaw(2001) || NDiplomacy::PEACE_COST_GOLD_STEP <= CFixedPoint())
		return;
	const CFixedPoint factor = GoldFactor(*enemy);
	// Two points of the budget stay unspent. With 12 left, a factor of 20 and a step of 2, the
	// demand is 10 * 20 / 2 = 100 gold, unless the enemy's treasury holds less.
	const CFixedPoint gold = std::min((terms.budget - CFixedPoint(2)) * factor / NDiplomacy::PEACE_COST_GOLD_STEP,
		RoundedTreasury(*enemy));
	terms.offer.SetTreasury(gold.GetWhole());
	// Only whole ducats are charged, by the same rate turned round: those 100 gold take 10 from
	// the budget.
	if (terms.offer.GetTreasury() >= 1)
		terms.budget -= CFixedPoint(terms.offer.GetTreasury()) * NDiplomacy::PEACE_COST_GOLD_STEP / factor;
}
