/*
 * Chooses a country's next diplomatic move. Each Think goes over the other countries and offers
 * possible actions with a score to OfferCandidate, which keeps the best one; SendBestCandidate
 * posts it if it scores above 50. Along the same way EvaluateWar scores each country as an enemy,
 * and the best becomes the war target, which is passed to the King and may end in a declaration
 * that replaces the candidate. The static methods estimate how another country would answer a
 * call, a coalition offer or a promotion. A memory of sent requests, by recipient and kind, keeps
 * human players from being asked again too soon.
 */
#include "ai/AIDiplomacyAgent.h"

#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "ai/CountryAI.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Monarch.h"
#include "diplomacy/AllianceAction.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/CoalitionPromoteAction.h"
#include "diplomacy/DeclareWarAction.h"
#include "diplomacy/DecreaseRelationAction.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/GuaranteeAction.h"
#include "diplomacy/IncreaseRelationAction.h"
#include "diplomacy/InsultAction.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/Relation.h"
#include "diplomacy/RequestExpeditionaryForceAction.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/War.h"
#include "diplomacy/WarSubsidyAction.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/ExpeditionaryForce.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace
{
// A request to a human player waits this many days at least; after twice as many any request may go.
constexpr int REQUEST_HOLD_DAYS = 30;
// Serves as both the start and the length of the fade: the block begins to weaken on day 31 and is
// gone on day 62.
constexpr int REQUEST_FADE_DAYS = 31;
// How far the value of a repeated request must differ from the last one right after the hold; the
// fade shrinks it to 0.
constexpr int REQUEST_HOLD_THRESHOLD = 15;

// The memory of recent requests that keeps the kind; -1 for kinds without one.
int FindRecentKind(int kind)
{
	switch (kind)
	{
	case KEYWORD_REQUESTPEACE:
		return CCountryAI::RECENT_PEACE;
	case KEYWORD_ALLIANCEACTION:
		return CCountryAI::RECENT_ALLIANCE;
	case KEYWORD_MILACCESS:
		return CCountryAI::RECENT_ACCESS;
	// Promotions are looked up by this keyword, not by KEYWORD_COALITION_PROMOTE, the type that
	// the sent action carries in RecordSentRequest.
	case KEYWORD_PROMOTE_LEADER:
		return CCountryAI::RECENT_PROMOTION;
	default:
		return -1;
	}
}

// The recorded {day, value} of the last request of the kind to the recipient; null where nothing is kept.
const std::pair<int, int>* FindRecentRequest(const CCountry& country, const CCountryTag& recipient, int recentKind)
{
	// The kind becomes an enum value unchecked, so callers must have turned away -1 first.
	const CCountryAI::RecentRequests& requests =
		country.GetCountryAI().GetRecentRequests(static_cast<CCountryAI::ERecentRequest>(recentKind));
	const int index = recipient.GetIndex();
	return index >= 0 && index < static_cast<int>(requests.size()) ? &requests[static_cast<std::size_t>(index)] : nullptr;
}

// Dereferences without a test: Think returns early when the country is gone, and the steps it
// calls rely on that.
const CCountry& OwnCountry(const CCountryTag& tag)
{
	return *tag.GetCountry();
}

float StrengthOf(const CCountry& country)
{
	return country.GetMilitaryStrength().ToFloat();
}

// Countries without a relation count as neutral, 0.
int WholeRelation(const CCountry& country, const CCountryTag& other)
{
	const CRelation* relation = country.GetRelation(other.GetIndex());
	return relation != nullptr ? relation->GetValue().GetWhole() : 0;
}

bool HasTruceWith(const CCountry& country, const CCountryTag& other)
{
	const CRelation* relation = country.GetRelation(other.GetIndex());
	return relation != nullptr && relation->HasTruce();
}

// The war score of the side the country fights on: the first attacker's against the first defender, turned round
// for a defender. The war has members on both sides.
int GetScoreOfSide(const CWar& war, const CCountryTag& country)
{
	const int attackers = war.GetWarScore(war.GetAttackers().front(), war.GetDefenders().front());
	return war.IsAttacker(country) ? attackers : -attackers;
}

// The diplomatic weight a country brings: its ruler's diplomacy and the whole part of twice its skill modifier.
int DiplomaticWeight(const CCountry& country)
{
	return country.GetMonarch().GetDIP() + CMilAccessAction::GetDiplomaticSkillBonus(country);
}

bool IsDominant(const CCountryTag& tag)
{
	const CGameState* state = CGameState::GetInstance();
	// Without the validity test an invalid tag could match a dominance that nobody holds.
	return tag.IsValid() && (tag == state->GetLandDominantTag() || tag == state->GetNavalDominantTag());
}

// The two countries hold the land and the naval dominance between them.
bool ShareDominance(const CCountryTag& first, const CCountryTag& second)
{
	const CGameState* state = CGameState::GetInstance();
	return (first == state->GetLandDominantTag() && second == state->GetNavalDominantTag()) ||
		(first == state->GetNavalDominantTag() && second == state->GetLandDominantTag());
}

// The target of the coalition the country belongs to; none outside a coalition.
CCountryTag CoalitionTarget(const CCountry& country)
{
	return country.GetCoalition() != nullptr ? country.GetCoalition()->GetTarget() : CCountryTag();
}

float FloatCapitalDistance(const CCountry& country, const CCountry& other)
{
	const CGameState* state = CGameState::GetInstance();
	const CProvince* capital = state->FindProvince(country.GetCapital());
	const CProvince* otherCapital = state->FindProvince(other.GetCapital());
	// A missing capital counts as immensely far, so EvaluateWar turns down such a target unless it
	// is a neighbour or a rival.
	if (capital == nullptr || otherCapital == nullptr)
		return 1000000.0f;
	return capital->GetDistanceTo(*otherCapital).ToFloat();
}

// How much the country leans to its own strength, its relation and outsiders when it weighs a war.
struct SWarWeights
{
	// Factor on the country's own strength: above 1 it overrates itself and attacks sooner.
	float own;
	// Score lost for each point of good relation, or gained for each point of bad.
	float relation;
	// Share of the strength of the target's other enemies that counts as help.
	float outsider;
};

SWarWeights WarWeightsOf(const CCountryAI& memory)
{
	// A military ruler trusts its own army and cares little for relations; a diplomatic one
	// underrates its army but counts the target's other enemies above their full strength.
	switch (memory.GetPersonality())
	{
	case CCountryAI::PERSONALITY_MILITARY:
		return {1.1f, 0.25f, 0.7f};
	case CCountryAI::PERSONALITY_CAPITAL:
		return {0.8f, 0.5f, 0.7f};
	case CCountryAI::PERSONALITY_DIPLOMACY:
		return {0.8f, 0.5f, 1.1f};
	default:
		return {1.0f, 0.4f, 0.7f};
	}
}

// The score a strength ratio adds; -1 as the whole result when the war is hopeless.
float RatioScore(float ratio, bool bordersAtWar, bool& hopeless)
{
	// Sorted from high to low, as the first step below the ratio wins. A ratio of 2.3 adds 10;
	// exactly 2.0 is not above 2.0 and falls to the next step, -5.
	static constexpr struct
	{
		float above;
		float add;
	} steps[] = {{6.0f, 120.0f}, {5.0f, 90.0f}, {4.0f, 80.0f}, {3.0f, 70.0f}, {2.0f, 10.0f}, {1.5f, -5.0f},
		{1.25f, -15.0f}, {1.0f, -25.0f}, {0.75f, -50.0f}, {0.5f, -75.0f}};
	for (const auto& step : steps)
	{
		if (ratio > step.above)
			return step.add;
	}
	// At half strength or less the war is given up, unless the target borders the country and is
	// already fighting someone; then it just costs 90 points.
	hopeless = !bordersAtWar;
	return -90.0f;
}

// What the enemies' friends bring against the country: the members of a coalition against it, or guarantors, each
// by how close it stands and how weary it is.
float HelpAgainst(const CCountry& country, const CCountry& target, const CCountryTag& helperTag, float support,
	std::set<int>& counted)
{
	// The insert both tests and marks the helper, so a coalition member that is also a guarantor
	// counts once. A helper with a truce towards the country brings nothing.
	const CCountry* helper = helperTag.GetCountry();
	if (helper == nullptr || !counted.insert(helperTag.GetIndex()).second || HasTruceWith(*helper, country.GetTag()))
		return 0.0f;
	float closeness = 0.33f;
	if (country.IsNeighbourIndex(helperTag.GetIndex()))
		closeness = 1.0f;
	else if (target.IsNeighbourIndex(helperTag.GetIndex()))
		closeness = 0.5f;
	// With exhaustion 6 and closeness 0.5 the share is 0.6 * 0.5 = 0.3 of the helper's strength.
	// From exhaustion 15 on it is 0, and the floor keeps it from turning negative.
	const float share = std::max(0.0f, (1.0f - helper->GetWarExhaustion().ToFloat() / 15.0f) * closeness);
	return support * share * StrengthOf(*helper);
}
}

namespace
{
// A best candidate must score above this to be sent.
constexpr float SEND_SCORE = 50.0f;
// A war target needs a score above this.
constexpr float WAR_TARGET_SCORE = 20.0f;
// From here on a war is wanted enough to cancel military access; above it, also to insult a
// country with good relations.
constexpr float STRONG_WAR_SCORE = 50.0f;
// A war target scoring above this gains two steps of m_Repeat in a pass instead of one, which
// brings the declaration nearer.
constexpr float REPEATED_WAR_SCORE = 100.0f;
// The fixed scores set an order of urgency: cancelling access at 90000 goes before a call to arms
// at 10000, and that before an insult.
constexpr float INSULT_SCORE = 8000.0f;
constexpr float ACCESS_BONUS = 500.0f;
constexpr float ACCESS_CANCEL_SCORE = 90000.0f;
constexpr float CALL_SCORE = 10000.0f;
constexpr int ACCESS_MIN_CHANCE = 70;
constexpr int CALL_MIN_CHANCE = 40;
constexpr int INSULT_MIN_RELATION = 90;
// Recorded for alliance, access and promotion requests. A later check with value 0 differs by 1000
// and passes as soon as the hold ends; a check with value 1000 differs by 0 and stays blocked
// until the threshold reaches 0 on day 62.
constexpr int SENT_REQUEST_VALUE = 1000;
constexpr int SUBSIDY_MONTHS = 12;

// The relation of the country towards the other, in fixed point; 0 without one.
CFixedPoint RelationValue(const CCountry& country, const CCountryTag& other)
{
	const CRelation* relation = country.GetRelation(other.GetIndex());
	return relation != nullptr ? relation->GetValue() : CFixedPoint();
}

bool Guarantees(const CCountry& guarantor, const CCountry& country)
{
	const std::vector<CCountryTag>& guarantors = country.GetGuarantors();
	return std::find(guarantors.begin(), guarantors.end(), guarantor.GetTag()) != guarantors.end();
}

// The country's own relation towards the other grants it access (an access right, or a vassal link).
bool HasAccessIn(const CCountry& country, const CCountryTag& other, bool rightOnly)
{
	const CRelation* relation = country.GetRelation(other.GetIndex());
	// With rightOnly a vassal link does not count: it matters when access is to be cancelled,
	// while for a new request either kind makes asking needless.
	return relation != nullptr && (rightOnly ? relation->HasMilitaryAccess() : relation->HasAccess());
}

bool IsVassalCountry(const CCountry& country)
{
	return NCommandFields::FindCountry(country.GetOverlordTag()) != nullptr;
}

// The country's armies exist and stand at more than nine tenths of their full strength.
bool IsReadyForWar(const CCountry& country)
{
	// Raw values are summed in 64 bits and compared by multiplying, so nothing is rounded: exactly
	// nine tenths is not enough. A country without armies has a full strength of 0 and is not
	// ready.
	std::int64_t strength = 0;
	std::int64_t full = 0;
	for (const CUnit* unit : country.GetUnits())
	{
		if (!unit->IsArmy())
			continue;
		for (const CSubUnit* subUnit : unit->GetSubUnits())
		{
			strength += subUnit->GetStrength().GetRaw();
			full += subUnit->GetMaxStrength().GetRaw();
		}
	}
	return full > 0 && strength * 10 > full * 9;
}

int CountCountryRegiments(const CCountry& country)
{
	int regiments = 0;
	for (const CUnit* unit : country.GetUnits())
	{
		// Navies are left out; the count weighs a coalition member's vote in TryDeclareWar.
		if (unit->IsArmy())
			regiments += static_cast<int>(unit->GetSubUnits().size());
	}
	return regiments;
}

// A country the agent may deal with: it holds land and is no rebel.
bool IsDealingPartner(const CCountry& other)
{
	return !other.GetOwnedProvinces().empty() && !other.GetTag().IsRebel();
}
}

// The list of peace values is sized once, for the number of countries at this moment, so code that
// writes to it tests the index against its size.
CAIDiplomacyAgent::CAIDiplomacyAgent(CAIAgent* owner) :
	CAISubAgent(owner), m_PeaceValues(static_cast<std::size_t>(CGameState::GetInstance()->GetNumCountries()), 0)
{
}

CAIDiplomacyAgent::~CAIDiplomacyAgent() = default;

namespace
{
// The event rows the agent listens to, in the order it subscribes, and those it leaves when it stops.
constexpr int SUBSCRIBED_ROWS[] = {15, 16, 20, 21, 14, 22, 23, 18};
// Also leaves rows 24, 25, 27 and 28, which Activate does not join. A row added to the list above
// must be added here as well, or the agent stays subscribed after Stop.
constexpr int UNSUBSCRIBED_ROWS[] = {18, 15, 16, 20, 21, 14, 22, 23, 24, 25, 28, 27};
}

void CAIDiplomacyAgent::Activate()
{
	CAISubAgent::Activate();
	for (int row : SUBSCRIBED_ROWS)
		Subscribe(row, false);
	// Without a countdown the agent would never think: the first pass comes one to three ticks after activation.
	SetCountdown(AIRandom() % 3 + 1);
}

void CAIDiplomacyAgent::Stop()
{
	for (int row : UNSUBSCRIBED_ROWS)
		Unsubscribe(row);
	CAISubAgent::Stop();
}

// Null when the root of the tree is not a King, so callers must test the result; IsKing is what
// makes the static cast valid.
CAIKing* CAIDiplomacyAgent::King() const
{
	CAIAgent* king = GetKing();
	return king != nullptr && king->IsKing() ? static_cast<CAIKing*>(king) : nullptr;
}

// One pass: drop a stale war target, score every country, update the target's history, then either
// declare war or send the best other action. The order matters, since the scoring picks
// m_WarTarget, the history turns it into m_Repeat, and TryDeclareWar uses m_Repeat as its chance.
void CAIDiplomacyAgent::Think()
{
	CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	const CCountry* target = NCommandFields::FindCountry(m_WarTarget);
	// A target that has vanished, lost its land or is already being fought is no target any more.
	if (target == nullptr || target->GetOwnedProvinces().empty() || country->IsAtWarWith(m_WarTarget))
	{
		m_WarTarget = CCountryTag();
		m_WarTargetScore = 0.0f;
	}
	// Set before the early return below, so that a country without an envoy still gets its next
	// pass.
	SetCountdown(10 + AIRandom() % 15);
	m_Best.reset();
	m_BestScore = 0.0f;
	UpdateCoreHolders();
	const CCountryAI& memory = country->GetCountryAI();
	// Acting takes at least one whole envoy, and the scores rest on the AI memory, which must have
	// been filled or be static.
	if (country->GetEnvoys(0) < CFixedPoint(1) || !(memory.IsInitialized() || memory.IsStatic()))
		return;
	const bool atWar = country->IsAtWar();
	// Runs in war as well; the flag then rules out insults and makes guarantees less attractive.
	ConsiderDiplomacy(!atWar);
	if (atWar)
		ConsiderWartimeActions();
	UpdateWarTargetHistory();
	CAIKing* king = King();
	// The King gets a new target from here just when its list is empty, so an earlier target is
	// not crowded out.
	if (king != nullptr && !king->HasWarTargets() && NCommandFields::IsRealCountry(m_WarTarget))
		king->AddWarTarget(m_WarTarget, m_PreviousScore);
	if (!atWar && TryDeclareWar())
	{
		// The declaration takes the place of this pass's best action, which is dropped unsent.
		m_Best.reset();
		return;
	}
	SendBestCandidate();
}

void CAIDiplomacyAgent::SendBestCandidate()
{
	if (m_Best != nullptr && m_BestScore > SEND_SCORE)
		Send(*m_Best);
	m_Best.reset();
	m_BestScore = 0.0f;
}

// Measures how long the same target has lasted. A new target starts with m_Repeat at 1, or 2 when
// it scores above 100, and each further pass adds as much again; without a target the count
// returns to 0.
void CAIDiplomacyAgent::UpdateWarTargetHistory()
{
	if (!NCommandFields::IsRealCountry(m_WarTarget))
	{
		m_Repeat = 0;
		m_PreviousWarTarget = m_WarTarget;
		m_PreviousScore = 0.0f;
	}
	else if (m_WarTarget == m_PreviousWarTarget)
	{
		m_Repeat += m_WarTargetScore > REPEATED_WAR_SCORE ? 2 : 1;
		m_PreviousScore = std::max(m_PreviousScore, m_WarTargetScore);
		// The stored score is cleared so that a rival needs just the minimum of 20 to take over in
		// the next pass. The old target keeps its place if nothing does, though its own record
		// stays in m_PreviousScore.
		m_WarTargetScore = 0.0f;
	}
	else
	{
		m_Repeat = m_WarTargetScore > REPEATED_WAR_SCORE ? 2 : 1;
		m_PreviousWarTarget = m_WarTarget;
		// The 10 extra points mean that a target first seen at 60 must score above 70 before
		// ConsiderWarTarget records it afresh.
		m_PreviousScore = m_WarTargetScore + 10.0f;
	}
}

// Tries the King's targets in order and sends at most one declaration. Returns true only when one
// was sent, which tells Think to drop its other candidate.
bool CAIDiplomacyAgent::TryDeclareWar()
{
	CAIKing* king = King();
	const CCountry& country = OwnCountry(GetCountryTag());
	if (king == nullptr)
		return false;
	const CGameState* state = CGameState::GetInstance();
	const std::vector<CAIKing::SWarTarget> targets = king->GetWarTargets();
	for (const CAIKing::SWarTarget& target : targets)
	{
		// m_Repeat is the chance in twentieths, drawn per target: after three ordinary passes with
		// the same target it is 3 in 20. At 20 or more the draw no longer holds the war back.
		if (!IsReadyForWar(country) || AIRandom() % 20 >= m_Repeat)
			continue;
		CDeclareWarAction declaration(GetCountryTag(), target.country, state->GetDate());
		// A declaration that cannot be sent ends the whole attempt; the targets after it wait for
		// a later pass.
		if (!declaration.CanSend())
			return false;
		// The coalition's members vote by regiments. With 20 regiments of its own in favour and an
		// ally's 12 against, the weight is 8000 and the attacker flag stays; with 10 of its own it
		// is -2000 and the flag is cleared. Without a coalition against this target the weight
		// stays 0, which clears it too.
		int weight = 0;
		if (const CCoalition* coalition = country.GetCoalition(); coalition != nullptr && coalition->GetTarget() == target.country)
		{
			for (const CCountryTag& memberTag : coalition->GetMembers())
			{
				const CCountry* member = NCommandFields::FindCountry(memberTag);
				if (member == nullptr)
					continue;
				// A truce puts a member against the war, this country included. The others are
				// also against it when a call to arms would be allowed but has a base chance below
				// 50.
				bool against = HasTruceWith(*member, target.country);
				if (!against && !(memberTag == GetCountryTag()))
				{
					const CCallAction call(GetCountryTag(), memberTag, target.country, state->GetDate());
					against = call.CheckRules() &&
						GetCallToArmsBaseChance({GetCountryTag(), memberTag, {target.country}, target.country}) < 50;
				}
				weight += (against ? -1000 : 1000) * CountCountryRegiments(*member);
			}
		}
		if (weight < 1)
			declaration.SetAttacker(false);
		Send(declaration);
		return true;
	}
	return false;
}

// The action stays with the caller; just the command made from it is handed over.
void CAIDiplomacyAgent::Send(CDiplomaticAction& action) const
{
	PostCommand(action.MakeCommand().release());
}

// Takes ownership, and a losing action is destroyed on return. Of equal scores the first offered
// wins, so the order of the Consider methods decides ties. A score of 0 or less never gets in,
// because m_BestScore starts at 0.
void CAIDiplomacyAgent::OfferCandidate(std::unique_ptr<CDiplomaticAction> action, float score)
{
	if (action == nullptr || score <= m_BestScore)
		return;
	m_Best = std::move(action);
	m_BestScore = score;
}

// The target must score above 20 and beat the current one. The target of the last pass must also
// beat its own best so far, or a lucky draw would keep refreshing it.
void CAIDiplomacyAgent::ConsiderWarTarget(const CCountryTag& country, float score)
{
	if (score <= WAR_TARGET_SCORE || score <= m_WarTargetScore)
		return;
	if (country == m_PreviousWarTarget && score <= m_PreviousScore)
		return;
	m_WarTarget = country;
	m_WarTargetScore = score;
}

// Lists each foreign owner of one of the country's core provinces once, in the order of the
// provinces. It is rebuilt on every pass, as provinces change hands.
void CAIDiplomacyAgent::UpdateCoreHolders()
{
	m_CoreHolders.clear();
	const CCountry& country = OwnCountry(GetCountryTag());
	const CGameState* state = CGameState::GetInstance();
	for (int id : country.GetCoreProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province == nullptr)
			continue;
		const CCountryTag& owner = province->GetOwner();
		if (!owner.IsValid() || owner == GetCountryTag() ||
			std::find(m_CoreHolders.begin(), m_CoreHolders.end(), owner) != m_CoreHolders.end())
			continue;
		m_CoreHolders.push_back(owner);
	}
}

void CAIDiplomacyAgent::ConsiderDiplomacy(bool atPeace)
{
	ConsiderCoalition();
	ConsiderHelpingLeader();
	const CCountry& country = OwnCountry(GetCountryTag());
	const CGameState* state = CGameState::GetInstance();
	for (int index = 1; index < state->GetNumCountries(); ++index)
	{
		const CCountry* other = state->GetCountries()[static_cast<std::size_t>(index)];
		if (other == nullptr || other->GetTag() == GetCountryTag())
			continue;
		// Cleared before the test below, so that a country which has lost its land or is awaiting
		// a diplomat does not keep an old peace value.
		if (static_cast<std::size_t>(index) < m_PeaceValues.size())
			m_PeaceValues[static_cast<std::size_t>(index)] = 0;
		if (!IsDealingPartner(*other) || country.IsDiplomatEnRoute(index))
			continue;
		ConsiderTowards(other->GetTag(), atPeace);
	}
	ConsiderCoalitionMembers();
}

void CAIDiplomacyAgent::ConsiderHelpingLeader()
{
	const CCountry& country = OwnCountry(GetCountryTag());
	const CCoalition* coalition = country.GetCoalition();
	// This is a member's job: the leader looks for new members itself in ConsiderCoalition, and an
	// inactive coalition does not recruit.
	if (coalition == nullptr || !NCommandFields::IsRealCountry(coalition->GetLeader()) ||
		coalition->GetLeader() == GetCountryTag() || !coalition->IsActive())
		return;
	// The leader's candidate, searched as if this country were the one opposed: win it over with a mission.
	const SCoalitionCandidate candidate = FindCoalitionCandidate(coalition->GetLeader(), GetCountryTag());
	if (!candidate.needsPersuading || !NCommandFields::IsRealCountry(candidate.country))
		return;
	const CRelation* towards = country.GetRelation(candidate.country.GetIndex());
	const CDate today = CGameState::GetInstance()->GetDate();
	// An earlier mission to improve this relation has not run out yet.
	if (towards == nullptr || today < towards->GetIncreaseRelationUntil())
		return;
	// The 50 added below lifts even a candidate of score 1 to 51, just over the limit for sending.
	auto mission = std::make_unique<CIncreaseRelationAction>(GetCountryTag(), candidate.country, today);
	if (mission->CanSend())
		OfferCandidate(std::move(mission), static_cast<float>(candidate.score + 50));
}

// Weighs breaking up the country's place in its coalition. A leader picks one member to dismiss,
// any other member that is no vassal weighs leaving, and both are sent as an alliance action with
// its value set to false.
void CAIDiplomacyAgent::ConsiderCoalitionMembers()
{
	const CCountry& country = OwnCountry(GetCountryTag());
	const CCoalition* coalition = country.GetCoalition();
	if (coalition == nullptr)
		return;
	const CDate today = CGameState::GetInstance()->GetDate();
	const CFixedPoint balance = country.GetEstimatedMonthlyIncome() - country.GetEstimatedMonthlyExpenses();
	if (coalition->GetLeader() == GetCountryTag())
	{
		// The leader dismisses a member it dislikes, or the one that costs the most for the least help while money
		// runs short.
		const CCountry* target = NCommandFields::FindCountry(coalition->GetTarget());
		const float income = country.GetEstimatedMonthlyIncome().ToFloat();
		// Raw values are thousandths, so money counts as short from a monthly loss of 0.05. That
		// also makes the balance surely negative where the treasury is divided by it below.
		const bool moneyShort = balance <= CFixedPoint::FromRaw(-50);
		CCountryTag chosen;
		float lowest = 1000.0f;
		for (const CCountryTag& memberTag : coalition->GetMembers())
		{
			const CCountry* member = NCommandFields::FindCountry(memberTag);
			if (member == nullptr || memberTag == GetCountryTag() || IsVassalCountry(*member))
				continue;
			// The first member the leader dislikes is chosen at once, whatever it costs or brings;
			// -1 marks that case for the score.
			if (RelationValue(country, memberTag) < CFixedPoint())
			{
				chosen = memberTag;
				lowest = -1.0f;
				break;
			}
			if (!moneyShort)
				continue;
			// Adds up what the member is good for: fighting the target, strength against it, and a
			// border with the target or the leader. A member at war with the target, stronger than
			// it and next to it reaches 0.7.
			float help = member->IsAtWarWith(coalition->GetTarget()) ? 0.2f : 0.0f;
			const float strength = StrengthOf(*member);
			const float targetStrength = target != nullptr ? StrengthOf(*target) : 0.0f;
			if (strength > 0.0f && strength > targetStrength)
				help += 0.3f;
			else if (targetStrength < 2.0f * strength)
				help += 0.15f;
			if (member->IsNeighbourIndex(coalition->GetTarget().GetIndex()))
				help += 0.2f;
			if (member->IsNeighbourIndex(GetCountryTag().GetIndex()))
				help += 0.1f;
			// The member's price lowers its worth: a help of 0.5 at half the leader's income is
			// worth 0.25. A member that costs more than the whole income goes below 0 and is then
			// dismissed with the full score of 500, like a disliked one.
			const float value = income > 0.0f
				? help * (1.0f - CCoalition::GetCoalitionMemberCost(*member).ToFloat() / income)
				: help * 0.5f;
			if (value < lowest)
			{
				lowest = value;
				chosen = memberTag;
			}
		}
		if (!chosen.IsValid())
			return;
		auto dismissal = std::make_unique<CAllianceAction>(GetCountryTag(), chosen, today);
		dismissal->SetValue(false);
		if (!dismissal->CanSend())
			return;
		float score = 500.0f;
		if (lowest >= 0.0f)
		{
			if (!moneyShort)
				return;
			// Months the treasury can bear the loss. With a treasury of 20, a balance of -10 and a
			// worth of 0.5 the score is 500 - 200 - 125 = 175, so the dismissal grows more urgent
			// as the money runs out.
			const int reserve = (country.GetTreasury() / -balance).GetWhole();
			score = static_cast<float>(500 - 100 * reserve - static_cast<int>(250.0f * lowest));
		}
		OfferCandidate(std::move(dismissal), score);
		return;
	}
	if (IsVassalCountry(country))
		return;
	// A member leaves a coalition whose members it fears least and would rather fight, when it dislikes the leader
	// or pays for its place.
	int fear = 0;
	CFixedPoint war;
	bool any = false;
	for (const CCountryTag& memberTag : coalition->GetMembers())
	{
		if (memberTag == GetCountryTag() || NCommandFields::FindCountry(memberTag) == nullptr)
			continue;
		// Both figures are maxima over the other members: the greatest threat and the best war.
		// One member feared at 200 or more is enough to keep the country in.
		fear = std::max(fear, country.GetCountryAI().GetThreat(memberTag));
		// The factor 1000 matches the fixed-point scale, so a war score of 12.5 becomes raw 12500.
		const CFixedPoint score = CFixedPoint::FromRaw(static_cast<std::int32_t>(std::lround(EvaluateWar(memberTag) * 1000.0f)));
		// The first score is taken as it is. Comparing it with the initial 0 would hide that every
		// member scores below 0.
		war = any ? std::max(war, score) : score;
		any = true;
	}
	if (!any || fear > 199)
		return;
	// A good relation with the leader shrinks the wish to leave: 60 at relation 50 becomes 45.
	// Relation 0 or worse raises it instead: a war score of -1 at relation -20 gives 119.
	const CFixedPoint relation = RelationValue(country, coalition->GetLeader());
	if (relation > CFixedPoint())
		war = war * (CFixedPoint(1) - relation / CFixedPoint(200));
	else
		war = war - relation + CFixedPoint(100);
	const CFixedPoint deficit =
		balance - CCoalition::GetCoalitionMemberCost(country);
	// The wish is halved when the balance less the member's cost is not negative, or when the
	// treasury covers more than three months of the shortfall. The first test keeps the division
	// off a deficit of 0.
	if (deficit >= CFixedPoint() || country.GetTreasury() / -deficit > CFixedPoint(3))
		war = war / CFixedPoint(2);
	auto leaving = std::make_unique<CAllianceAction>(GetCountryTag(), coalition->GetLeader(), today);
	leaving->SetValue(false);
	if (!leaving->CanSend())
		return;
	if (war > CFixedPoint(1))
		OfferCandidate(std::move(leaving), static_cast<float>(war.GetWhole()));
}

void CAIDiplomacyAgent::ConsiderCoalition()
{
	const CCountry& country = OwnCountry(GetCountryTag());
	const CCoalition* coalition = country.GetCoalition();
	const bool leads = coalition != nullptr && coalition->GetLeader() == GetCountryTag();
	// Who the coalition is aimed at: a country outside any coalition looks for a target, and the
	// leader of an active one uses its target. For other members this stays empty and no candidate
	// is sought.
	CCountryTag opposing;
	if (coalition == nullptr)
		opposing = CCoalition::FindCoalitionTarget(country);
	else if (leads && coalition->IsActive())
		opposing = coalition->GetTarget();
	const CDate today = CGameState::GetInstance()->GetDate();
	if (NCommandFields::IsRealCountry(opposing))
	{
		// Either persuades the candidate first or asks it in. Asking adds 100 to the score and
		// persuading 50, so at equal merit the request goes first.
		const SCoalitionCandidate candidate = FindCoalitionCandidate(GetCountryTag(), opposing);
		if (candidate.needsPersuading && NCommandFields::IsRealCountry(candidate.country))
		{
			// Turn the coalition's target against the candidate before asking it in.
			const CDecreaseRelationAction probe(GetCountryTag(), candidate.country, today);
			// The probe is built just to learn which country the mission would turn against the
			// candidate, so that the waiting time on that relation can be checked.
			const CCountry* target = NCommandFields::FindCountry(probe.GetDecreaseTarget());
			const CRelation* towards = target != nullptr ? target->GetRelation(candidate.country.GetIndex()) : nullptr;
			if (towards != nullptr && !(today < towards->GetDecreaseRelationUntil()))
			{
				auto mission = std::make_unique<CDecreaseRelationAction>(GetCountryTag(), candidate.country, today);
				if (mission->CanSend())
					OfferCandidate(std::move(mission), static_cast<float>(candidate.score + 50));
			}
		}
		else if (candidate.score > 0 && !IsRequestBlocked(candidate.country, 0, KEYWORD_ALLIANCEACTION))
			OfferCandidate(std::make_unique<CAllianceAction>(GetCountryTag(), candidate.country, today),
				static_cast<float>(candidate.score + 100));
	}
	// Offering the lead to another member is for a leader without dominance.
	if (!leads || IsDominant(GetCountryTag()))
		return;
	CCountryTag best;
	int bestChance = 0;
	for (const CCountryTag& member : coalition->GetMembers())
	{
		if (member == GetCountryTag())
			continue;
		// The member most likely to accept is asked, with four times its chance as the score, so a
		// chance of 85 gives 340. If nobody would accept, the score is 0 and OfferCandidate drops
		// it.
		const int chance = GetPromoteAcceptance(GetCountryTag(), member, [this] { return AIRandom(); });
		if (!best.IsValid() || chance > bestChance)
		{
			best = member;
			bestChance = chance;
		}
	}
	if (best.IsValid() && !IsRequestBlocked(best, 4 * bestChance, KEYWORD_PROMOTE_LEADER))
		OfferCandidate(std::make_unique<CCoalitionPromoteAction>(GetCountryTag(), best, today),
			static_cast<float>(4 * bestChance));
}

// Finds the country the leader would gain most from by bringing it in against the opposing one.
// Merit combines its chance of accepting, its strength, its position, a little luck and its price;
// a country that breaks the rules only slightly stays in as one to be persuaded.
// ConsiderHelpingLeader calls this for another country's coalition, so budget and rules come from
// the leader passed in, not from the agent's own country.
CAIDiplomacyAgent::SCoalitionCandidate CAIDiplomacyAgent::FindCoalitionCandidate(const CCountryTag& leaderTag,
	const CCountryTag& opposingTag) const
{
	SCoalitionCandidate result;
	const CCountry* leader = NCommandFields::FindCountry(leaderTag);
	const CCountry* opposing = NCommandFields::FindCountry(opposingTag);
	if (leader == nullptr || opposing == nullptr)
		return result;
	const CGameState* state = CGameState::GetInstance();
	const float budget = (leader->GetEstimatedMonthlyIncome() - leader->GetEstimatedMonthlyExpenses()).ToFloat();
	float best = 0.0f;
	for (int index = 1; index < state->GetNumCountries(); ++index)
	{
		const CCountry* candidate = state->GetCountries()[static_cast<std::size_t>(index)];
		if (candidate == nullptr || index == leaderTag.GetIndex() || index == opposingTag.GetIndex() ||
			candidate->GetOwnedProvinces().empty())
			continue;
		const CCountryTag& tag = candidate->GetTag();
		// The value 1000 equals the one recorded for a sent request, so a human player asked
		// before is passed over until 62 days have gone by.
		if (IsRequestBlocked(tag, 1000, KEYWORD_ALLIANCEACTION) || HasTruceWith(*candidate, opposingTag))
			continue;
		const float cost = CCoalition::GetCoalitionMemberCost(*candidate).ToFloat();
		// The leader must be able to pay the member from its monthly surplus. Demanding a surplus
		// above 0 also protects the division by the budget below.
		if (budget < cost || budget <= 0.0f)
			continue;
		int penalty = 0;
		// A failed check still counts when its penalty is from 1 to 50: the candidate stays, loses
		// that much merit and is marked for persuading. Any other failure rules it out.
		const bool passes = CheckCoalitionRules(penalty, tag, leaderTag, true, nullptr);
		if (passes)
			penalty = std::max(penalty, 0);
		else if (penalty < 1 || penalty > 50)
			continue;
		const int chance = GetCoalitionAcceptance(leaderTag, leaderTag, tag, false, [this] { return AIRandom(); });
		// A chance of 65 is the break-even point, 75 for a country already at war.
		float merit = static_cast<float>(chance - (candidate->IsAtWar() ? 75 : 65));
		const float own = StrengthOf(*candidate);
		const float theirs = StrengthOf(*opposing);
		// Compares the candidate with the opposing country. At a strength of 10 it gains 50
		// against 8, 30 against 15, 15 against 30 and nothing against 50, and loses 20 against
		// 120.
		if (own > 0.0f)
		{
			if (theirs < own)
				merit += 50.0f;
			else if (theirs < 2.0f * own)
				merit += 30.0f;
			else if (theirs < 4.0f * own)
				merit += 15.0f;
			else if (theirs > 10.0f * own)
				merit -= 20.0f;
		}
		if (candidate->IsNeighbourIndex(opposingTag.GetIndex()))
			merit += 30.0f;
		if (candidate->IsNeighbourIndex(leaderTag.GetIndex()))
			merit += 20.0f;
		merit += static_cast<float>(AIRandom() % 20);
		if (!passes)
			merit -= static_cast<float>(penalty);
		// Price lowers a positive merit by up to half: 60 at a cost of 5 from a budget of 10
		// becomes 45. The cut to a whole number makes any winner's score at least 1.
		if (merit > 0.0f)
			merit = static_cast<float>(static_cast<int>(merit * (1.0f - cost / (2.0f * budget))));
		if (merit > best)
		{
			best = merit;
			// Below a chance of 75 the candidate should be won over first, even when the rules let
			// it in.
			result = {tag, static_cast<int>(merit), penalty > 0 || chance < 75};
		}
	}
	return result;
}

// Weighs all dealings with one country around a single war score. EvaluateWar contains a random
// draw, so it is called once and its result passed on; a second call could contradict the first.
void CAIDiplomacyAgent::ConsiderTowards(const CCountryTag& otherTag, bool atPeace)
{
	const CCountry& country = OwnCountry(GetCountryTag());
	const CCountry& other = *otherTag.GetCountry();
	const CDate today = CGameState::GetInstance()->GetDate();
	float war = EvaluateWar(otherTag);
	const bool vassals = IsVassalCountry(country) || IsVassalCountry(other);
	// For a country it would like to fight but stands well with: good relations count against the
	// war, 40 points for a relation of 100 at the usual weight.
	if (atPeace && war > STRONG_WAR_SCORE && RelationValue(country, otherTag).GetWhole() > INSULT_MIN_RELATION &&
		!country.IsInCoalitionWith(otherTag) && !vassals)
		OfferCandidate(std::make_unique<CInsultAction>(GetCountryTag(), otherTag, today), INSULT_SCORE);
	if (!vassals)
		ConsiderGuarantee(otherTag, atPeace);
	CAIKing* king = King();
	const bool isTarget = king != nullptr && king->IsWarTarget(otherTag.GetIndex());
	// No access is asked of a country on the King's list of war targets.
	if (!isTarget)
		ConsiderAccess(otherTag, war);
	ConsiderSubsidies(otherTag);
	// Access already held is given up once the country is a target or the war score reaches 50.
	if ((isTarget || war >= STRONG_WAR_SCORE) && HasAccessIn(country, otherTag, true))
	{
		auto cancel = std::make_unique<CMilAccessAction>(GetCountryTag(), otherTag, today, false);
		if (cancel->CanSend())
			OfferCandidate(std::move(cancel), ACCESS_CANCEL_SCORE);
	}
	// While the country consolidates no war is wanted. The -1 also strikes this country off the
	// King's list below, though the insult and the access have already been weighed with the real
	// score.
	if (country.GetCountryAI().IsConsolidating())
		war = -1.0f;
	ConsiderWarTarget(otherTag, war);
	if (war < 0.0f && isTarget)
	{
		king->RemoveWarTarget(otherTag.GetIndex());
		// The agent's own target goes too, or Think would put the same country back on the King's
		// emptied list in this very pass.
		if (m_WarTarget == otherTag)
		{
			m_WarTarget = CCountryTag();
			m_WarTargetScore = 0.0f;
		}
	}
}

void CAIDiplomacyAgent::ConsiderGuarantee(const CCountryTag& otherTag, bool atPeace)
{
	const CCountry& country = OwnCountry(GetCountryTag());
	const CCountry& other = *otherTag.GetCountry();
	if (Guarantees(country, other))
		return;
	const int own = static_cast<int>(country.GetOwnedProvinces().size());
	const int theirs = static_cast<int>(other.GetOwnedProvinces().size());
	const bool partner = country.IsInCoalitionWith(otherTag);
	// Two cases qualify: a coalition partner with less land, or a country less than half the size,
	// with at most 30 provinces, when the guarantor has at least 20. With 50 provinces of its own,
	// 24 qualifies and 25 does not.
	if (!(partner && theirs < own) && !(own > 2 * theirs && theirs <= 30 && own >= 20))
		return;
	auto guarantee = std::make_unique<CGuaranteeAction>(GetCountryTag(), otherTag, CGameState::GetInstance()->GetDate());
	if (!guarantee->CanSend())
		return;
	// An outsider next door that the country would like to take scores 20 for the border, 15 for
	// the wish and 10 more for a wish above 200. The 50 added later makes 95 if nobody guarantees
	// this country, or 65 in war. A distant outsider without any wish stays at 0 and is not
	// offered.
	int score = country.IsNeighbourIndex(otherTag.GetIndex()) ? 20 : 0;
	const int wish = country.GetCountryAI().GetWarTargetWish(otherTag);
	bool skipPartner = false;
	if (wish > 0)
		score += 15;
	if (wish > 200)
	{
		score += partner ? -40 : 10;
		skipPartner = !partner;
	}
	if (partner && !skipPartner)
		score += RelationValue(country, otherTag) > CFixedPoint() ? 50 : -10;
	if (score > 0)
	{
		score += 50 - 15 * static_cast<int>(country.GetGuarantors().size());
		if (!atPeace)
			score -= 30;
	}
	if (score > 0)
		OfferCandidate(std::move(guarantee), static_cast<float>(score));
}

void CAIDiplomacyAgent::ConsiderSubsidies(const CCountryTag& otherTag)
{
	const CCountry& country = OwnCountry(GetCountryTag());
	const CCountry& other = *otherTag.GetCountry();
	const CRelation* relation = country.GetRelation(otherTag.GetIndex());
	if (relation == nullptr || relation->GetSubsidiesAgreement() != nullptr || !other.IsAtWar())
		return;
	// A vassal may pay subsidies to its own overlord, and to no one else.
	if (IsVassalCountry(country) && !(country.GetOverlordTag() == otherTag))
		return;
	const bool partner = country.IsInCoalitionWith(otherTag);
	// The receiver must hold more than one province and earn less than the giver. Any number of
	// partners can be paid, but an outsider only while no other subsidy runs.
	if (other.GetOwnedProvinces().size() <= 1 || country.IsBankrupt() ||
		!(partner || country.GetNumSubsidyRelations() == 0) ||
		other.GetEstimatedMonthlyIncome() >= country.GetEstimatedMonthlyIncome())
		return;
	const CCountryAI& memory = country.GetCountryAI();
	// Starts from what the country thinks of the receiver; the enemies looked at below add to it.
	// A partner at 150 with a friendship of 30, fighting one larger neighbour with threat 60 and
	// antagonism 20, comes to 260 and after the division to 65, above the 50 needed.
	int reason = partner ? 150 : -memory.GetAntagonize(otherTag) - memory.GetThreat(otherTag);
	reason += memory.GetBefriend(otherTag);
	bool pressed = false;
	for (const CCountryTag& enemyTag : other.GetEnemies())
	{
		const CCountry* enemy = NCommandFields::FindCountry(enemyTag);
		// Just enemies that border the receiver and hold more provinces count as pressing it.
		// Without one there is no subsidy, however well it is liked.
		if (enemy == nullptr || !other.IsNeighbourIndex(enemyTag.GetIndex()) ||
			other.GetOwnedProvinces().size() >= enemy->GetOwnedProvinces().size())
			continue;
		reason += -memory.GetBefriend(enemyTag) + memory.GetAntagonize(enemyTag) + memory.GetThreat(enemyTag);
		pressed = true;
	}
	reason /= 4;
	// A fifth of the monthly balance, so below a balance of 5 nothing is offered.
	const CFixedPoint amount = country.GetMonthlyBalance() / CFixedPoint(5);
	if (!pressed || reason <= 50 || amount < CFixedPoint(1))
		return;
	auto subsidies = std::make_unique<CWarSubsidyAction>(GetCountryTag(), otherTag, CGameState::GetInstance()->GetDate(),
		true, SUBSIDY_MONTHS, amount);
	if (subsidies->CanSend())
		OfferCandidate(std::move(subsidies), static_cast<float>(reason));
}

void CAIDiplomacyAgent::ConsiderAccess(const CCountryTag& otherTag, float war)
{
	const CCountry& country = OwnCountry(GetCountryTag());
	const CCountryAI& memory = country.GetCountryAI();
	const int wish = memory.GetMilitaryAccessWish(otherTag);
	// A country with a war score of 20 or more is a possible war target and is not asked for
	// access.
	if (wish <= 0 || war >= WAR_TARGET_SCORE || HasAccessIn(country, otherTag, false))
		return;
	auto request = std::make_unique<CMilAccessAction>(GetCountryTag(), otherTag, CGameState::GetInstance()->GetDate(), true);
	if (!request->CanSend() || IsRequestBlocked(otherTag, 0, KEYWORD_MILACCESS))
		return;
	// Antagonism counts double against the wish: 80 with an antagonism of 30 leaves 20, sent as
	// 520. At 40 nothing is left and no request goes out.
	const int score = wish - 2 * memory.GetAntagonize(otherTag);
	if (score > 0 && request->GetAcceptance() >= ACCESS_MIN_CHANCE)
		OfferCandidate(std::move(request), static_cast<float>(score) + ACCESS_BONUS);
}

// Picks the ally's best army to ask for and offers the request as a candidate, to be weighed
// against the pass's other actions.
void CAIDiplomacyAgent::RequestExpeditionaryForce(const CCountryTag& allyTag)
{
	CAIKing* king = King();
	const CCountry* ally = NCommandFields::FindCountry(allyTag);
	if (ally != nullptr)
	{
		// Field armies only, unless the capital's defence lacks regiments.
		const bool anyArmy = king != nullptr && king->IsCapitalPlanShort();
		const CUnit* best = nullptr;
		int bestScore = 0;
		for (const CUnit* unit : ally->GetUnits())
		{
			// Armies of a single sub-unit are not worth asking for.
			if (!unit->IsArmy() || unit->GetSubUnits().size() <= 1)
				continue;
			const CSubUnit* slowest = unit->GetSlowestSubUnit();
			// One slow sub-unit marks the whole army as a garrison, which is acceptable just when
			// the capital's plan is short.
			if (!anyArmy && slowest != nullptr && slowest->GetSpeed() < NAI::GARRISON_SPEED)
				continue;
			if (!IsValidExpeditionaryArmy(*unit, GetCountryTag(), false))
				continue;
			// Each sub-unit counts 1000 on top of the strength. At a hundredth, three of them with
			// a strength of 1500 score 45, too little to be sent; the cap of 100 keeps the request
			// below calls to arms and insults.
			const int score = unit->GetTotalStrengthInt() + 1000 * static_cast<int>(unit->GetSubUnits().size());
			if (best == nullptr || score > bestScore)
			{
				best = unit;
				bestScore = score;
			}
		}
		if (best != nullptr)
		{
			auto request = std::make_unique<CRequestExpeditionaryForceAction>(GetCountryTag(), allyTag,
				CGameState::GetInstance()->GetDate(), best);
			if (request->CanSend())
				OfferCandidate(std::move(request), std::clamp(0.01f * static_cast<float>(bestScore), 0.0f, 100.0f));
		}
	}
	if (king != nullptr)
		king->SetCountryTag(CCountryTag());
}

// The part of the pass that exists only in war: ask a supporting ally for an army, weigh peace
// with each enemy, and call coalition members into the war against the coalition's target.
void CAIDiplomacyAgent::ConsiderWartimeActions()
{
	const CCountry& country = OwnCountry(GetCountryTag());
	const CGameState* state = CGameState::GetInstance();
	if (CAIKing* king = King(); king != nullptr && NCommandFields::IsRealCountry(king->GetSupportCountry()))
		RequestExpeditionaryForce(king->GetSupportCountry());
	const CCoalition* coalition = country.GetCoalition();
	const CCountryTag target = CoalitionTarget(country);
	const CRelation* towardsTarget = NCommandFields::IsRealCountry(target) ? country.GetRelation(target.GetIndex()) : nullptr;
	// Null when the country has no coalition target or is not at war with it; then no member is
	// called.
	const CWar* war = towardsTarget != nullptr ? towardsTarget->GetWar() : nullptr;
	for (int index = 1; index < state->GetNumCountries(); ++index)
	{
		const CCountry* other = state->GetCountries()[static_cast<std::size_t>(index)];
		if (other == nullptr || other->GetTag() == GetCountryTag() || country.IsDiplomatEnRoute(index) ||
			!IsDealingPartner(*other))
			continue;
		const CCountryTag& otherTag = other->GetTag();
		if (country.IsAtWarWith(otherTag))
		{
			// A country whose overlord fights in the same war is left to the peace with its overlord.
			const CCountryTag& overlord = other->GetOverlordTag();
			const CCountry* protector = NCommandFields::FindCountry(overlord);
			if (protector == nullptr || country.GetWarWith(otherTag) != country.GetWarWith(overlord))
				ConsiderPeace(otherTag);
			continue;
		}
		if (coalition == nullptr || !coalition->IsMember(otherTag))
		{
			if (static_cast<std::size_t>(index) < m_PeaceValues.size())
				m_PeaceValues[static_cast<std::size_t>(index)] = 0;
			continue;
		}
		// A member is called once per war, and not when a truce binds it to the target.
		if (war == nullptr || !war->HasParticipants() || war->WasCalled(otherTag) || HasTruceWith(*other, target))
			continue;
		auto call = std::make_unique<CCallAction>(GetCountryTag(), otherTag, target, state->GetDate());
		if (call->CheckRules() && call->GetAcceptance() >= CALL_MIN_CHANCE)
			OfferCandidate(std::move(call), CALL_SCORE);
	}
}

// Writes a sent request into the actor's memory, which IsRequestBlocked reads later. Requests of
// human actors, answered ones and those with value false, such as cancelling access or dismissing
// a member, leave no trace.
void CAIDiplomacyAgent::RecordSentRequest(const CDiplomaticAction& action)
{
	CCountry* actor = NCommandFields::FindCountry(action.GetActor());
	if (actor == nullptr || !CGameState::GetInstance()->IsAIControlled(action.GetActor().GetIndex()) ||
		action.GetAnswer() != CDiplomaticAction::ANSWER_PENDING || !action.GetValue())
		return;
	const char* table = nullptr;
	// Peace requests replace this with the worth of their terms, so a clearly different offer can
	// go out sooner than a repeated one.
	int value = SENT_REQUEST_VALUE;
	switch (action.GetType())
	{
	case KEYWORD_REQUESTPEACE:
	{
		// The value of the carried offer, below 0 for terms the actor gives. The sides of the offer do not travel
		// with the command: every machine works them out from the war, so that all record the same value.
		CPeaceOffer terms = static_cast<const CRequestPeaceAction&>(action).GetTerms();
		terms.SetParticipants(action.GetActor(), action.GetRecipient());
		const int cost = terms.GetTotalCost(false);
		table = "requestpeace";
		value = terms.IsDemand() ? cost : -cost;
		break;
	}
	case KEYWORD_ALLIANCEACTION:
		table = "allianceaction";
		break;
	case KEYWORD_MILACCESS:
		table = "milaccess";
		break;
	case KEYWORD_COALITION_PROMOTE:
		table = "promote_leader";
		break;
	default:
		// Other actions have no memory, just as FindRecentKind gives -1 for them.
		return;
	}
	CCountryAI::RecentRequests* requests = actor->GetCountryAI().GetRecentRequests(table);
	const int index = action.GetRecipient().GetIndex();
	if (requests != nullptr && index >= 0 && index < static_cast<int>(requests->size()))
		(*requests)[static_cast<std::size_t>(index)] = {GetToday(), value};
}

// Without a controller the draws are a constant 0, which leaves EvaluateWar one fifth of a
// positive score. The returned function holds a plain pointer to the controller and must not
// outlive it.
CAIDiplomacyAgent::Draw CAIDiplomacyAgent::ControllerDraw(const CCountryTag& country)
{
	const CCountry* leading = NCommandFields::FindCountry(country);
	CAIController* controller = leading != nullptr ? leading->GetAIController() : nullptr;
	if (controller == nullptr)
		return [] { return 0; };
	return [controller] { return controller->Random(); };
}

int CAIDiplomacyAgent::GetToday()
{
	// Whole days since year zero; widening to 64 bits first keeps the subtraction from
	// overflowing.
	return static_cast<int>((std::int64_t{CGameState::GetInstance()->GetDate().GetHours()} - CDate::YEAR_ZERO) / 24);
}

// Whether asking now would pester a human player; requests to computer countries are never held
// back. Up to day 30 every repeat is blocked. After that the new value must differ enough from the
// last: by 15 on day 31, about 11.5 on day 46, and not at all from day 62. A difference of 10 is
// thus blocked on day 46 and passes on day 50.
bool CAIDiplomacyAgent::IsRequestBlocked(const CCountry& country, const CCountryTag& recipient, int value, int kind)
{
	const int recentKind = FindRecentKind(kind);
	if (recentKind < 0 || CGameState::GetInstance()->IsAIControlled(recipient.GetIndex()))
		return false;
	const std::pair<int, int>* recent = FindRecentRequest(country, recipient, recentKind);
	if (recent == nullptr)
		return false;
	const int days = GetToday() - recent->first;
	if (days <= REQUEST_HOLD_DAYS)
		return true;
	const CFixedPoint fade =
		std::min(CFixedPoint(days - REQUEST_FADE_DAYS) / CFixedPoint(REQUEST_FADE_DAYS), CFixedPoint(1));
	// Squaring the fade makes the threshold fall slowly at first and faster towards the end.
	const CFixedPoint threshold = CFixedPoint(REQUEST_HOLD_THRESHOLD) * (CFixedPoint(1) - fade * fade);
	return CFixedPoint(std::abs(value - recent->second)) < threshold;
}

// Gives 0 for promotions, for kinds without a memory and for recipients beyond the list, so 0 does
// not prove that a request went out today.
int CAIDiplomacyAgent::GetDaysSinceRequest(const CCountry& country, const CCountryTag& recipient, int kind)
{
	const int recentKind = FindRecentKind(kind);
	if (recentKind < 0 || recentKind == CCountryAI::RECENT_PROMOTION)
		return 0;
	const std::pair<int, int>* recent = FindRecentRequest(country, recipient, recentKind);
	return recent != nullptr ? GetToday() - recent->first : 0;
}

// Always writes to the memory of access requests and replaces the last entry there, so the hold
// starts again from today.
void CAIDiplomacyAgent::RecordDeclinedRequest(CCountry& country, const CCountryTag& recipient, int value)
{
	CCountryAI::RecentRequests* requests = country.GetCountryAI().GetRecentRequests("milaccess");
	const int index = recipient.GetIndex();
	if (requests != nullptr && index >= 0 && index < static_cast<int>(requests->size()))
		(*requests)[static_cast<std::size_t>(index)] = {GetToday(), value};
}

bool CAIDiplomacyAgent::IsRequestBlocked(const CCountryTag& recipient, int value, int kind) const
{
	return IsRequestBlocked(OwnCountry(GetCountryTag()), recipient, value, kind);
}

int CAIDiplomacyAgent::GetDaysSinceRequest(const CCountryTag& recipient, int kind) const
{
	return GetDaysSinceRequest(OwnCountry(GetCountryTag()), recipient, kind);
}

void CAIDiplomacyAgent::RecordDeclinedRequest(const CCountryTag& recipient, int value) const
{
	if (CCountry* country = GetCountryTag().GetCountry())
		RecordDeclinedRequest(*country, recipient, value);
}

float CAIDiplomacyAgent::EvaluateWar(const CCountryTag& target) const
{
	return EvaluateWar(OwnCountry(GetCountryTag()), target, [this] { return AIRandom(); });
}

float CAIDiplomacyAgent::GetNeighbourThreat(const CCountryTag& neighbour) const
{
	return GetNeighbourThreat(OwnCountry(GetCountryTag()), neighbour);
}

// The strength a neighbour could turn against the country. It counts just when the neighbour has
// land and naval objectives, wants this country as a war target, and is tied by neither a truce, a
// war with it nor a common war.
float CAIDiplomacyAgent::GetNeighbourThreat(const CCountry& country, const CCountryTag& neighbourTag)
{
	const CCountry* neighbour = neighbourTag.GetCountry();
	if (neighbour == nullptr || neighbour->GetLandDominanceObjectives().empty() ||
		neighbour->GetNavalDominanceObjectives().empty() ||
		neighbour->GetCountryAI().GetWarTargetWish(country.GetTag()) <= 0)
		return 0.0f;
	const CRelation* relation = country.GetRelation(neighbourTag.GetIndex());
	if (relation == nullptr || relation->HasTruce() || relation->GetWar() != nullptr || relation->IsCoBelligerent())
		return 0.0f;
	float threat = StrengthOf(*neighbour);
	if (neighbour->IsAtWar())
	{
		for (const CCountryTag& enemy : neighbour->GetEnemies())
		{
			// Each enemy the neighbour is fighting binds four fifths of that enemy's strength: 100
			// against one enemy of 50 leaves 60.
			if (const CCountry* fighting = enemy.GetCountry())
				threat -= 0.8f * StrengthOf(*fighting);
		}
	}
	if (threat <= 0.0f)
		return 0.0f;
	// Exhaustion up to 5 does not matter, and from 15 on it halves the threat. At 9 the 60 falls
	// to 48, and a common coalition halves that to 24.
	const float weariness = std::clamp(neighbour->GetWarExhaustion().ToFloat() - 5.0f, 0.0f, 10.0f);
	threat *= 1.0f - 0.05f * weariness;
	return country.IsInCoalitionWith(neighbourTag) ? threat / 2.0f : threat;
}

// Scores a war against the target, with -1 for one that is ruled out. The hard conditions come
// first; then relation and strength ratio give a base, the wish and feelings are added, and a draw
// spreads the result. Distance, weariness and threatening neighbours reduce it last. Callers
// compare with 20 for a possible target and 50 for a strong wish, so changing a term here shifts
// those decisions too.
float CAIDiplomacyAgent::EvaluateWar(const CCountry& country, const CCountryTag& targetTag, const Draw& draw)
{
	const CCountry* target = NCommandFields::FindCountry(targetTag);
	const CRelation* relation = target != nullptr ? country.GetRelation(targetTag.GetIndex()) : nullptr;
	if (relation == nullptr || relation->IsVassal())
		return -1.0f;
	const CGameState* state = CGameState::GetInstance();
	const CCountryAI& memory = country.GetCountryAI();
	const int wish = memory.GetWarTargetWish(targetTag);
	// Two dominant powers are rivals: they may fight without a wish, a common border or ports, and
	// friendship does not hold them back.
	const bool rivals = IsDominant(targetTag) && IsDominant(country.GetTag());
	if (wish <= 0 && !rivals)
		return -1.0f;
	if (relation->HasTruce() || !CDeclareWarAction(country.GetTag(), targetTag, state->GetDate()).CanSend())
		return -1.0f;
	const bool borders = country.IsNeighbourIndex(targetTag.GetIndex());
	// Without a common border both sides need a port in their capital's area.
	if (!borders && !rivals && (country.GetNumPortsInCapitalArea() < 1 || target->GetNumPortsInCapitalArea() < 1))
		return -1.0f;
	const CCountryTag& overlord = target->GetOverlordTag();
	// A vassal of a coalition partner is left alone.
	if (NCommandFields::IsRealCountry(overlord) && country.IsInCoalitionWith(overlord))
		return -1.0f;
	// The game setting acts twice: at 1 a relation above 100 forbids the war and the strength
	// ratio is halved, at 2 the ratio is doubled.
	const int aggressiveness = state->GetGameplaySettings().GetSecond();
	if (!rivals && aggressiveness == 1 && relation->GetValue().GetWhole() > 100)
		return -1.0f;
	if (country.GetWarExhaustion() > CFixedPoint(10))
		return -1.0f;
	const int antagonize = memory.GetAntagonize(targetTag);
	const int befriend = memory.GetBefriend(targetTag);
	// A friend is attacked only if there is antagonism as well.
	if (!rivals && befriend >= 1 && antagonize <= 0)
		return -1.0f;
	// Reach grows with size: 12 provinces give 160.
	const float reach = 10.0f * static_cast<float>(country.GetNumOwnedProvinces()) + 40.0f;
	const float distance = FloatCapitalDistance(country, *target);
	if (!rivals && !borders)
	{
		// A distant target must lie within reach, be disliked and have a capital area that the
		// country can invade.
		if (reach < distance || antagonize < 1)
			return -1.0f;
		const CProvince* capital = state->FindProvince(target->GetCapital());
		if (capital == nullptr || !country.CanInvadeArea(capital->GetArea(), -1))
			return -1.0f;
	}
	const SWarWeights weights = WarWeightsOf(memory);
	// At distance 40 with a reach of 160 this is 0.75; it scales the score just for targets
	// without a common border.
	const float proximity = (reach - distance) / reach;
	float score = -(relation->GetValue().ToFloat()) * weights.relation;

	// The 1 added to each side keeps the ratio defined when the target has no army at all.
	float ours = (StrengthOf(country) + 1.0f) * weights.own;
	float theirs = StrengthOf(*target) + 1.0f;
	// Indexes already added to the country's side, so that a coalition member which also fights
	// the target is not counted twice.
	std::set<int> counted = {country.GetTag().GetIndex()};
	if (country.GetCoalition() != nullptr && CoalitionTarget(country) == targetTag)
	{
		for (const CCountryTag& memberTag : country.GetCoalition()->GetMembers())
		{
			const CCountry* member = memberTag.GetCountry();
			if (member == nullptr || !state->IsAIControlled(memberTag.GetIndex()) ||
				!member->IsNeighbourIndex(targetTag.GetIndex()) || counted.count(memberTag.GetIndex()) != 0 ||
				HasTruceWith(*member, targetTag))
				continue;
			// A member joins the sum with its full strength when it borders the target and would
			// probably answer a call; members led by human players are not counted on.
			if (GetCallToArmsBaseChance({country.GetTag(), memberTag, {targetTag}, targetTag}) > 49)
			{
				counted.insert(memberTag.GetIndex());
				ours += StrengthOf(*member);
			}
		}
	}
	for (const CCountryTag& enemyTag : target->GetEnemies())
	{
		const CCountry* enemy = enemyTag.GetCountry();
		if (enemy == nullptr || country.IsAtWarWith(enemyTag) || counted.count(enemyTag.GetIndex()) != 0 ||
			!enemy->IsNeighbourIndex(targetTag.GetIndex()))
			continue;
		counted.insert(enemyTag.GetIndex());
		// Countries already fighting the target on its border help without being asked, at the
		// personality's weight for outsiders.
		ours += StrengthOf(*enemy) * weights.outsider;
	}

	// The target's side is counted afresh, starting with both opponents so that neither can appear
	// as a helper.
	counted = {targetTag.GetIndex(), country.GetTag().GetIndex()};
	if (const CCountry* protector = NCommandFields::FindCountry(overlord);
		protector != nullptr && counted.insert(overlord.GetIndex()).second)
		theirs += StrengthOf(*protector);
	// A target that could be taken whole is helped only half-heartedly against a stronger country that could not.
	const bool swallowable = target->CanBeAnnexed(CCountryTag()) && !country.CanBeAnnexed(CCountryTag());
	const float support = swallowable && ours > theirs ? 0.5f : 1.0f;
	if (target->GetCoalition() != nullptr && CoalitionTarget(*target) == country.GetTag())
	{
		for (const CCountryTag& member : target->GetCoalition()->GetMembers())
			theirs += HelpAgainst(country, *target, member, support, counted);
	}
	for (const CCountryTag& guarantor : target->GetGuarantors())
		theirs += HelpAgainst(country, *target, guarantor, support, counted);

	float ratio = ours / theirs;
	if (aggressiveness == 2)
		ratio *= 2.0f;
	else if (aggressiveness == 1)
		ratio /= 2.0f;
	bool hopeless = false;
	score += RatioScore(ratio, borders && target->IsAtWar(), hopeless);
	if (hopeless)
		return -1.0f;
	// A weary target is tempting: exhaustion 4 adds 20 against a disliked country and 12
	// otherwise.
	score += target->GetWarExhaustion().ToFloat() * (antagonize >= 1 ? 5.0f : 3.0f);
	if (rivals)
		score += 50.0f;
	// A base this low is final: no wish, however strong, is added to rescue it.
	if (score <= -25.0f)
		return score;

	// With a base of -5, a friendship of 10 and a wish of 80 the score is 65.
	score = score - static_cast<float>(befriend) + static_cast<float>(wish);
	if (country.IsInCoalitionWith(targetTag))
		score -= 50.0f * weights.relation;
	if (relation->HasVassalAgreement())
		score -= 80.0f * weights.relation;
	if (score > 0.0f)
	{
		// At least 1, since a score between 0 and 1 would otherwise give a remainder by zero.
		const int whole = std::max(1, static_cast<int>(score));
		// One fifth is certain and the rest is luck: for 65, a draw that leaves 40 gives 40 + 13 =
		// 53.
		score = static_cast<float>(draw() % whole) + score / 5.0f;
	}
	if (!borders)
		score *= proximity;
	const float weariness = country.GetWarExhaustion().ToFloat();
	// Own exhaustion divides the score: at 4 it is cut to a third.
	if (weariness > 0.0f)
		score /= 0.5f * weariness + 1.0f;
	if (score > 0.0f)
	{
		// Other neighbours could strike while the army is away. The target is left out, as its
		// strength is already in theirs.
		float threats = 0.0f;
		for (const CCountryTag& neighbour : country.GetNeighbours())
		{
			if (!(neighbour == targetTag))
				threats += GetNeighbourThreat(country, neighbour);
		}
		// With 100 on the country's side, 60 on the target's and threats of 160 the pressure is
		// 2.2, which costs 15 points.
		const float pressure = (threats + theirs) / ours;
		if (pressure > 4.0f)
			score -= 50.0f;
		else if (pressure > 3.0f)
			score -= 30.0f;
		else if (pressure > 2.0f)
			score -= 15.0f;
		else if (pressure > 1.0f)
			score -= 10.0f;
	}
	return score;
}

// How readily the recipient would join the actor against the listed enemies, before war conditions
// are weighed. The list must hold an enemy unless a valid target is given, as its first entry then
// stands in. The result is never negative but can exceed 100.
int CAIDiplomacyAgent::GetCallToArmsBaseChance(const SCallToArms& call)
{
	const CCountry* actor = NCommandFields::FindCountry(call.actor);
	const CCountry* recipient = NCommandFields::FindCountry(call.recipient);
	const CRelation* relation = recipient != nullptr && actor != nullptr ? recipient->GetRelation(call.actor.GetIndex()) : nullptr;
	if (relation == nullptr)
		return 0;
	// Overlord and vassal always stand by each other.
	if (relation->IsVassal() || relation->IsOverlord())
		return 100;
	if (recipient->GetWarExhaustion() > CFixedPoint(10))
		return 0;
	const CCountryAI& memory = recipient->GetCountryAI();
	// A friendship of 40 gives 10, trust two above distrust 10, a ruler's diplomacy of 5 another
	// 10, and a skill bonus of 2 makes 32.
	int chance = memory.GetBefriend(call.actor) / 4 + 5 * (relation->GetTrust() - relation->GetDistrust()) +
		2 * actor->GetMonarch().GetDIP() + CMilAccessAction::GetDiplomaticSkillBonus(*actor);
	if (memory.IsConsolidating())
		chance -= 20;
	if (recipient->IsAtWar())
		chance -= 15;
	int largest = 0;
	int border = 0;
	bool truce = false;
	for (const CCountryTag& enemyTag : call.enemies)
	{
		// Liking the actor 80 and the enemy -20 gives 50; a threat of 80 and an antagonism of 40
		// add 10 each, making 70.
		int reason = (relation->GetValue().GetWhole() - WholeRelation(*recipient, enemyTag)) / 2 +
			memory.GetThreat(enemyTag) / 8 + memory.GetAntagonize(enemyTag) / 4;
		if (HasTruceWith(*recipient, enemyTag))
		{
			truce = true;
			// Each truce costs 50 and leaves just a fifth of the reason to fight that enemy.
			chance -= 50;
			if (reason > 0)
				reason /= 5;
		}
		// The strongest reason counts, not the sum, so a long list of enemies does not make the
		// call more attractive. Starting from 0 also drops negative reasons.
		largest = std::max(largest, reason);
		const CCountry* enemy = enemyTag.GetCountry();
		// A recipient with a single province fears a larger enemy next door; the 50 is taken once,
		// however many there are.
		if (recipient->GetNumOwnedProvinces() == 1 && enemy != nullptr && enemy->GetNumOwnedProvinces() > 1 &&
			recipient->IsNeighbourIndex(enemyTag.GetIndex()))
			border = 50;
	}
	const CCountryTag& against = call.target.IsValid() ? call.target : call.enemies.front();
	const CRelation* war = actor->GetRelation(against.GetIndex());
	// An actor defending itself in this war can count on the recipient, unless a truce stands in
	// the way.
	if (!truce && war != nullptr && war->GetWar() != nullptr && war->GetWar()->IsParticipant(call.actor) &&
		!war->GetWar()->IsAttacker(call.actor))
		return 100;
	// Continuing the numbers above, 70 + 32 with an exhaustion of 3 gives 102 - 36 = 66.
	return std::max(0, largest + chance - (CFixedPoint(12) * recipient->GetWarExhaustion()).GetWhole() - border);
}

// The chance that the recipient answers a call in a running war. The result is not clamped, so it
// can fall below 0 or pass 100, and callers compare it with a limit.
int CAIDiplomacyAgent::GetCallToArmsAcceptance(const SCallToArms& call)
{
	const CCountry* actor = NCommandFields::FindCountry(call.actor);
	const CCountry* recipient = NCommandFields::FindCountry(call.recipient);
	if (call.enemies.empty() || actor == nullptr || recipient == nullptr)
		return 0;
	const CRelation* relation = recipient->GetRelation(call.actor.GetIndex());
	if (relation != nullptr && relation->IsOverlord())
		return 100;
	if (actor->GetWarCapacity() < 11)
		return 0;
	bool anyTruce = false;
	// The actor must be fighting every listed enemy and must not be losing any of those wars by
	// more than 50.
	for (const CCountryTag& enemy : call.enemies)
	{
		const CRelation* towards = actor->GetRelation(enemy.GetIndex());
		if (towards == nullptr || towards->GetWar() == nullptr || !towards->GetWar()->HasParticipants())
			return 0;
		anyTruce = anyTruce || HasTruceWith(*recipient, enemy);
		if (GetScoreOfSide(*towards->GetWar(), call.actor) < -50)
			return 0;
	}
	// The war with the last enemy decides whether the actor counts as defending. The loop above
	// has proved that the relation and the war exist.
	const CWar* lastWar = actor->GetRelation(call.enemies.back().GetIndex())->GetWar();
	const bool defending = !lastWar->IsAttacker(call.actor);
	// A recipient below half of its possible exhaustion joins a defence without further weighing.
	if (defending && !anyTruce &&
		CFixedPoint(2) * recipient->GetWarExhaustion() < recipient->GetModifier().GetValue(MODIFIER_MAX_WAR_EXHAUSTION))
		return 100;
	const int chance = GetCallToArmsBaseChance(call);
	const int result = defending ? chance + 50 : chance - 2 * recipient->GetWarExhaustion().GetWhole();
	// Unrest at home keeps armies there: a revolt risk of 2 takes off 20.
	return result - static_cast<int>(10.0f * recipient->GetModifier().GetValue(MODIFIER_GLOBAL_REVOLT_RISK).ToFloat());
}

namespace
{
// How the recipient judges joining the side against the other: relation, the side's money against its own income,
// strengths, and its fears and friendships.
int SideScore(const CCountry& recipient, const CCountry& side, const CCountry& other)
{
	// Dislike of the side ends the matter, whatever money or strength it has.
	const int towardsSide = WholeRelation(recipient, side.GetTag());
	if (towardsSide < 0)
		return 0;
	int score = (towardsSide - WholeRelation(recipient, other.GetTag())) / 2;
	const CFixedPoint incomeBase = recipient.GetIncomeBase();
	// How many times the side's treasury covers the recipient's income base; a base of 0 is
	// skipped to avoid the division.
	if (incomeBase != CFixedPoint())
		score += (side.GetTreasury() / incomeBase).GetWhole();
	const CFixedPoint own = recipient.GetMilitaryStrength();
	const CFixedPoint sideStrength = side.GetMilitaryStrength();
	const CFixedPoint otherStrength = other.GetMilitaryStrength();
	// Against a weaker opponent the side must be at least as strong as the recipient, or it looks
	// like a burden.
	if (otherStrength < own)
		score += sideStrength >= own ? 10 : -25;
	else
	{
		// Both tests can apply: with 10 of its own and 15 on its side against 22, the recipient
		// gains 25 for winning together and loses 50 for facing more than double its strength.
		if (otherStrength < own + sideStrength)
			score += 25;
		if (otherStrength > CFixedPoint(2) * own)
			score -= 50;
	}
	const CCountryAI& memory = recipient.GetCountryAI();
	// Fear or friendship, whichever favours the side more, counts for half.
	return score + std::max(memory.GetThreat(side.GetTag()) - memory.GetThreat(other.GetTag()),
					   memory.GetBefriend(side.GetTag()) - memory.GetBefriend(other.GetTag())) /
		2;
}
}

// The chance that the recipient joins a coalition with the original country. The coalition's
// target is settled first, then refusals are checked, and last the recipient compares both sides
// through SideScore. Results above 0 come from an overlord's tie, from a common dislike of the
// target or from that comparison.
int CAIDiplomacyAgent::GetCoalitionAcceptance(const CCountryTag& actorTag, const CCountryTag& originalTag,
	const CCountryTag& recipientTag, bool skipDominance, const Draw& draw)
{
	const CCountry* original = NCommandFields::FindCountry(originalTag);
	const CCountry* recipient = NCommandFields::FindCountry(recipientTag);
	if (original == nullptr || recipient == nullptr)
		return 0;
	const CRelation* relation = recipient->GetRelation(actorTag.GetIndex());
	if (relation != nullptr && relation->IsOverlord())
		return 100;
	if (!skipDominance && IsDominant(recipientTag))
		return 0;
	CCountryTag targetTag;
	bool leader = false;
	bool searched = false;
	// The original's coalition sets the target, then the recipient's own if it leads one. If
	// neither gives a real country, a target is searched for as though the coalition were new.
	if (original->IsCoalitionLeader())
		targetTag = CoalitionTarget(*original);
	else if (recipient->IsCoalitionLeader())
	{
		targetTag = CoalitionTarget(*recipient);
		leader = true;
	}
	if (!NCommandFields::IsRealCountry(targetTag))
	{
		targetTag = CCoalition::FindCoalitionTarget(*original);
		searched = true;
	}
	const CCountry* target = NCommandFields::FindCountry(targetTag);
	if (target == nullptr)
		return 0;
	if (!leader && CGameState::GetInstance()->IsAIControlled(recipientTag.GetIndex()))
	{
		// A computer country does not join those it would rather fight. For a new coalition these
		// are the founder and its vassals, otherwise the present members.
		std::vector<CCountryTag> judged;
		if (searched)
		{
			judged.push_back(originalTag);
			judged.insert(judged.end(), original->GetVassals().begin(), original->GetVassals().end());
		}
		else if (original->GetCoalition() != nullptr)
			judged = original->GetCoalition()->GetMembers();
		for (const CCountryTag& tag : judged)
		{
			if (EvaluateWar(*recipient, tag, draw) > 50.0f)
				return 0;
		}
	}
	// A recipient that leads its own coalition is not tested for a call to arms and keeps 100.
	int call = 100;
	if (!leader)
	{
		call = GetCallToArmsAcceptance({originalTag, recipientTag, {targetTag}, targetTag});
		if (call <= 10)
			return 0;
	}
	// Liking the original and disliking the target settles it without comparing sides, unless the
	// recipient is at least twice as strong as the original. A call of 60 becomes 90.
	if (WholeRelation(*recipient, originalTag) > 0 && WholeRelation(*recipient, targetTag) < 0 &&
		recipient->GetMilitaryStrength() < CFixedPoint(2) * original->GetMilitaryStrength())
		return std::min(100, call * 150 / 100);
	int forSide = SideScore(*recipient, *original, *target) + DiplomaticWeight(*original);
	const int againstSide = SideScore(*recipient, *target, *original) + DiplomaticWeight(*target);
	if (ShareDominance(targetTag, recipientTag))
		forSide += 50;
	// The side needs 50 points and must not be behind. An equal score gives 50, and 90 against 60
	// gives 80.
	if (forSide < 50 || forSide < againstSide)
		return 0;
	return std::min(100, forSide - againstSide + 50);
}

// The chance that the recipient agrees to lead. For one outside the coalition it is the chance of
// joining, with dominance no longer an obstacle; a member is judged by dominance, its part in the
// war, its rank and its purse.
int CAIDiplomacyAgent::GetPromoteAcceptance(const CCountryTag& actorTag, const CCountryTag& recipientTag, const Draw& draw)
{
	const CCountry* actor = NCommandFields::FindCountry(actorTag);
	const CCountry* recipient = NCommandFields::FindCountry(recipientTag);
	if (actor == nullptr || recipient == nullptr || recipient->GetStatus() == CCountry::STATUS_MINOR_POWER)
		return 0;
	if (!actor->IsInCoalitionWith(recipientTag))
		return GetCoalitionAcceptance(actorTag, actorTag, recipientTag, true, draw);
	if (IsDominant(recipientTag))
		return 100;
	const CGameState* state = CGameState::GetInstance();
	// With a dominant power at the head or among the members, nobody else takes the lead.
	if (IsDominant(actorTag) || recipient->IsInCoalitionWith(state->GetNavalDominantTag()) ||
		recipient->IsInCoalitionWith(state->GetLandDominantTag()))
		return 0;
	const CCountryTag target = CoalitionTarget(*recipient);
	const CRelation* towardsTarget = recipient->GetRelation(target.GetIndex());
	const CWar* war = towardsTarget != nullptr ? towardsTarget->GetWar() : nullptr;
	// Whoever stands first on either side of the war against the target already carries it, and
	// almost surely accepts.
	if (war != nullptr && ((!war->GetAttackers().empty() && war->GetAttackers().front() == recipientTag) ||
							  (!war->GetDefenders().empty() && war->GetDefenders().front() == recipientTag)))
		return 95;
	// Otherwise the lead passes only from a minor power to a major one.
	if (actor->GetStatus() != CCountry::STATUS_MINOR_POWER || recipient->GetStatus() != CCountry::STATUS_MAJOR_POWER)
		return 0;
	// As leader the recipient would pay every other member its subsidy: it takes the lead when its surplus covers them.
	CFixedPoint subsidies;
	// The actor's coalition is known to exist here, because the two share one. The surplus must be
	// larger than the sum; an equal one still gives 0.
	for (const CCountryTag& member : actor->GetCoalition()->GetMembers())
	{
		const CCountry* memberCountry = NCommandFields::FindCountry(member);
		if (memberCountry != nullptr && !(member == recipientTag))
			subsidies += CCoalition::GetCoalitionMemberCost(*memberCountry);
	}
	return subsidies < recipient->GetEstimatedMonthlyIncome() - recipient->GetEstimatedMonthlyExpenses() ? 85 : 0;
}
