/*
 * Judges and carries out joining and leaving a coalition for a pair of countries.
 * CheckCoalitionRules hands over to CheckJoin or CheckLeave, which report through a verdict, a
 * reason text and a relation excess; CanSend and the tooltip rest on them. Execute runs Break
 * without waiting for an answer when the value is negative, and Join or Refuse once a proposal is
 * answered. Which country leads decides who the joiner is, which texts appear and who pays the
 * subsidy.
 */
#include "diplomacy/AllianceAction.h"

#include "ai/AIDiplomacyAgent.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageParameterList.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

namespace
{
// The relation points an accepted membership adds, a refusal takes, and a break takes beyond its define.
constexpr int ACCEPTED_RELATION_CHANGE = 15;
constexpr int DECLINED_RELATION_CHANGE = -5;
constexpr int BREAK_RELATION_CHANGE = -30;

CCoalition* CoalitionOf(const CCountryTag& tag)
{
	const CCountry* country = NCommandFields::FindCountry(tag);
	return country != nullptr ? country->GetCoalition() : nullptr;
}

bool LeadsCoalition(const CCountryTag& tag)
{
	const CCoalition* coalition = CoalitionOf(tag);
	return coalition != nullptr && coalition->GetLeader() == tag;
}

bool IsVassalCountry(const CCountryTag& tag)
{
	const CCountry* country = NCommandFields::FindCountry(tag);
	return country != nullptr && country->GetOverlordTag().IsValid();
}

// Always returns false, so a rule can refuse and give its reason in one return statement. Reasons
// gather on separate lines; a null text makes the check silent.
bool Fail(std::string* text, const std::string& reason)
{
	if (text != nullptr)
		*text += (text->empty() ? "" : "\n") + reason;
	return false;
}

std::string Subsidy(const CCountryTag& tag)
{
	const CCountry* country = NCommandFields::FindCountry(tag);
	return FixedPointToDisplayString(country != nullptr ? CCoalition::GetCoalitionMemberCost(*country) : CFixedPoint(), 2);
}

// The target of the country's coalition, or the one it may found a coalition against.
CCountryTag TargetFor(const CCountryTag& tag)
{
	if (const CCoalition* coalition = CoalitionOf(tag))
		return coalition->GetTarget();
	const CCountry* country = NCommandFields::FindCountry(tag);
	return country != nullptr ? CCoalition::FindCoalitionTarget(*country) : CCountryTag();
}

// Covers both a kick and a leave: the two must share a coalition, neither may be a vassal, and one
// of them must lead. An ordinary member cannot break with another ordinary member; the refusal
// names the leader instead.
bool CheckLeave(int excess, const CCountryTag& recipient, const CCountryTag& actor, std::string* text)
{
	const CCountry* actorCountry = NCommandFields::FindCountry(actor);
	if (actorCountry == nullptr || actorCountry->GetCoalition() == nullptr || !actorCountry->IsInCoalitionWith(recipient) ||
		actor == recipient)
		return Fail(text, Localise("NOT_SAME_COALITION"));
	if (IsVassalCountry(actor))
		return Fail(text, Localise("SUBJECT"));
	if (IsVassalCountry(recipient))
		return Fail(text, Localise1("AMVASSAL", "LIST", recipient.GetCountry()->GetOverlordTag().GetName()));
	if (LeadsCoalition(actor))
		return true;
	// The excess is only read here, not set, so the caller's starting value counts; the methods
	// below pass 0, which lets the member go.
	if (LeadsCoalition(recipient))
		return excess <= 0;
	return Fail(text, Localise1("LEAVE_REC_COALITION_LEADER", "LEADER", CoalitionOf(recipient)->GetLeader().GetName()));
}

// Goes through the refusals in order. The excess is written only at the end, so an earlier refusal
// leaves the caller's value as it was.
bool CheckJoin(int& excess, const CCountryTag& recipient, const CCountryTag& actor, std::string* text)
{
	const CCountry* actorCountry = NCommandFields::FindCountry(actor);
	const CCountry* recipientCountry = NCommandFields::FindCountry(recipient);
	if (actorCountry == nullptr || recipientCountry == nullptr || actor == recipient)
		return false;
	// The actor's lead takes precedence: when both lead, recipientLeads is false and the actor's
	// target counts. When neither leads, the target stays a default tag and the founding branch
	// looks for one.
	const bool actorLeads = LeadsCoalition(actor);
	const bool recipientLeads = !actorLeads && LeadsCoalition(recipient);
	CCountryTag target = actorLeads ? CoalitionOf(actor)->GetTarget() : (recipientLeads ? CoalitionOf(recipient)->GetTarget() : CCountryTag());
	bool founds = false;
	if (target.IsValid())
	{
		const bool joins = recipientLeads ? CoalitionOf(recipient)->CanJoin(*actorCountry, text, true)
										  : CoalitionOf(actor)->CanJoin(*recipientCountry, text, false);
		if (!joins)
			return false;
	}
	else
	{
		target = CCoalition::FindCoalitionTarget(*actorCountry);
		if (!target.IsValid())
			return Fail(text, Localise("NO_TARGET_FOR_COALITION"));
		founds = true;
		if (!CCoalition::CanCreateCoalition(*actorCountry, *recipientCountry, target, text))
			return false;
	}
	if (actorCountry->IsInCoalitionWith(recipient))
		return Fail(text, Localise1("ALREADY_IN_COALITION", "TARGET", recipient.GetName()));
	if (recipientLeads && actorCountry->GetCoalition() != nullptr)
		return Fail(text, Localise1("ALREADY_IN_OTHER_COALITION", "LEADER", actorCountry->GetCoalition()->GetLeader().GetName()));
	if (actorCountry->IsAtWarWith(recipient))
		return Fail(text, Localise("WEWAR"));
	if (IsVassalCountry(actor))
		return Fail(text, Localise("SUBJECT"));
	if (IsVassalCountry(recipient) && !(recipientCountry->GetOverlordTag() == actor))
		return Fail(text, Localise("THEY_SUBJECT"));
	// The target must dominate on land or at sea at this moment, even for a coalition that already
	// exists.
	const CGameState* state = CGameState::GetInstance();
	if (!(target == state->GetLandDominantTag()) && !(target == state->GetNavalDominantTag()))
		return Fail(text, Localise("ENEMY_NOT_DOMINANT"));
	const CCoalition* actorCoalition = CoalitionOf(actor);
	const CCoalition* recipientCoalition = CoalitionOf(recipient);
	// The joiner is the side whose opinion of the target is tested: the recipient when an active
	// coalition of the actor's invites it or a new one is founded, the actor when it applies to
	// the recipient's active coalition. An inactive coalition takes nobody in.
	const CCountry* joiner = nullptr;
	if (actorLeads && actorCoalition->IsActive())
		joiner = recipientCountry;
	else if (LeadsCoalition(recipient) && recipientCoalition->IsActive())
		joiner = actorCountry;
	else if (founds)
		joiner = recipientCountry;
	else if (actorLeads || LeadsCoalition(recipient))
		return Fail(text, Localise("COALITION_INACTIVE"));
	else
		return Fail(text, Localise2("MUST_LEAD_COALITION", "WHO", actor.GetName(), "WHO2", recipient.GetName()));
	const CRelation* relation = joiner->GetRelation(target.GetIndex());
	const CFixedPoint value = relation != nullptr ? relation->GetValue() : CFixedPoint();
	// The raw value counts thousandths of a point and the division drops the fraction: 2.5 above
	// the limit gives 2500 / 1000 = 2 and fails, while 0.5 above gives 0 and still passes. A
	// missing relation counts as 0. This failure adds no reason text, which is how GetTooltip
	// knows to show the relation text.
	excess = (value - NDiplomacy::COALITION_ENEMY_MAX_RELATION).GetRaw() / 1000;
	return excess <= 0;
}
}

bool CheckCoalitionRules(int& excess, const CCountryTag& recipient, const CCountryTag& actor, bool join, std::string* text)
{
	return join ? CheckJoin(excess, recipient, actor, text) : CheckLeave(excess, recipient, actor, text);
}

// With the recipient in a coalition, names that coalition's target; otherwise names the recipient
// and the target of the actor's coalition, existing or yet to be founded. Without a target the
// text is empty.
std::string GetCoalitionRelationText(int excess, const CCountryTag& recipient, const CCountryTag& actor)
{
	const std::string minimum = "\xA7Y" + FixedPointToShortString(NDiplomacy::COALITION_ENEMY_MAX_RELATION) + "\xA7W";
	if (const CCoalition* coalition = CoalitionOf(recipient))
		return Localise3("WE_NOT_ENOUGH_RELATION", "WHO", coalition->GetTarget().GetName(), "RELATION",
			std::to_string(excess), "MIN", minimum);
	const CCountryTag target = TargetFor(actor);
	if (!target.IsValid())
		return std::string();
	return Localise4("NOT_ENOUGH_RELATION", "TARGET", recipient.GetName(), "WHO", target.GetName(), "RELATION",
		std::to_string(excess), "MIN", minimum);
}

CAllianceAction::CAllianceAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date)
	: CDiplomaticAction(actor, recipient, date)
{
}

int CAllianceAction::GetType() const
{
	return KEYWORD_ALLIANCEACTION;
}

std::unique_ptr<CDiplomaticAction> CAllianceAction::Clone() const
{
	// The copy constructor is protected, so std::make_unique could not reach it.
	return std::unique_ptr<CDiplomaticAction>(new CAllianceAction(*this));
}

const char* CAllianceAction::GetNameKey() const
{
	if (GetValue())
		return LeadsCoalition(GetRecipient()) && !LeadsCoalition(GetActor()) ? "JOINCOALITION" : "COALITION";
	return LeadsCoalition(GetActor()) ? "KICKFROMCOALITION" : "CANCELCOALITION";
}

bool CAllianceAction::CheckRulesWithValue(int& excess, std::string* text) const
{
	return CheckCoalitionRules(excess, GetRecipient(), GetActor(), GetValue(), text);
}

bool CAllianceAction::CheckRules() const
{
	int excess = 0;
	return CheckRulesWithValue(excess, nullptr);
}

// The base check comes first, so the actor's country is used only once that has passed. A diplomat
// already on the way to the recipient blocks a second one.
bool CAllianceAction::CanSend() const
{
	return CDiplomaticAction::CanSend() && !GetActorCountry()->IsDiplomatEnRoute(GetRecipient().GetIndex()) && CheckRules();
}

// When the rules pass, the tip tells what the action would do; when they fail, it shows the
// collected reasons. Empty reasons stand for the relation test, whose text is built from the
// excess.
std::string CAllianceAction::GetTooltip() const
{
	int excess = 0;
	std::string reasons;
	if (CheckRulesWithValue(excess, &reasons))
	{
		if (!GetValue())
			return Localise(LeadsCoalition(GetActor()) ? "COALITION_KICK_TIP" : "COALITION_LEAVE_TIP");
		if (CoalitionOf(GetActor()) != nullptr)
			return Localise("COALITION_INVITE_TIP");
		if (CoalitionOf(GetRecipient()) != nullptr)
			return Localise("COALITION_JOIN_TIP");
		return TargetFor(GetActor()).IsValid() ? Localise("COALITION_INVITE_TIP") : std::string();
	}
	return reasons.empty() ? GetCoalitionRelationText(excess, GetRecipient(), GetActor()) : reasons;
}

// The leader pays and the member's cost sets the amount, so each branch passes the country that is
// or would be the member: a leader who expels sees the recipient's cost, a member who leaves sees
// its own.
std::string CAllianceAction::GetDescription() const
{
	if (!GetValue())
	{
		const bool leads = LeadsCoalition(GetActor());
		return Localise1("BREAKCOALITIONNEWDESC", "COUNTRY", GetRecipient().GetName()) + "\n" +
			Localise1(leads ? "COALITION_SUBSIDY_TIP_WE_PAY" : "COALITION_SUBSIDY_TIP_THEY_PAY", "VALUE",
				Subsidy(leads ? GetRecipient() : GetActor()));
	}
	if (LeadsCoalition(GetRecipient()) && !LeadsCoalition(GetActor()))
		return Localise2("COALITIONJOINDESC", "COUNTRY", GetRecipient().GetName(), "ENEMY",
				   CoalitionOf(GetRecipient())->GetTarget().GetName()) +
			"\n" + Localise1("COALITION_SUBSIDY_TIP_THEY_WILL_PAY", "VALUE", Subsidy(GetActor()));
	const CCountryTag target = LeadsCoalition(GetActor()) ? CoalitionOf(GetActor())->GetTarget() : TargetFor(GetActor());
	if (!target.IsValid())
		return std::string();
	return Localise2("COALITIONNEWDESC", "COUNTRY", GetRecipient().GetName(), "ENEMY", target.GetName()) + "\n" +
		Localise1("COALITION_SUBSIDY_TIP_WE_WILL_PAY", "VALUE", Subsidy(GetRecipient()));
}

int CAllianceAction::GetAcceptance() const
{
	return CAIDiplomacyAgent::GetCoalitionAcceptance(GetActor(), GetOriginal(), GetRecipient(), false,
		CAIDiplomacyAgent::ControllerDraw(GetRecipient()));
}

// A proposal still waiting for its answer changes nothing here. The test for two countries must
// stay first, because the three steps use both countries without testing them.
void CAllianceAction::Execute()
{
	if (!HasTwoCountries())
		return;
	if (!GetValue())
		Break();
	else if (GetAnswer() == ANSWER_ACCEPTED)
		Join();
	else if (GetAnswer() == ANSWER_DECLINED)
		Refuse();
}

void CAllianceAction::Join()
{
	// The roles are fixed before membership changes. If the recipient does not lead, the actor
	// counts as the leader and founds a coalition below when it has none.
	const bool recipientLeads = LeadsCoalition(GetRecipient());
	const CCountryTag& leader = recipientLeads ? GetRecipient() : GetActor();
	const CCountryTag& joiner = recipientLeads ? GetActor() : GetRecipient();
	if (!recipientLeads && CoalitionOf(GetActor()) == nullptr)
	{
		const CCountryTag target = CCoalition::FindCoalitionTarget(*GetActorCountry());
		// The target may be gone by the time the answer arrives; then nothing is founded, and no
		// prestige, relation change or news follows.
		if (!target.IsValid())
			return;
		CCoalition::CreateCoalition(target, GetActor());
	}
	if (CCoalition* coalition = CoalitionOf(leader))
		coalition->AddMember(joiner);
	CCountry* leaderCountry = NCommandFields::FindCountry(leader);
	CCountry* joinerCountry = NCommandFields::FindCountry(joiner);
	leaderCountry->AddPrestige(NDiplomacy::ALLIANCE_ACCEPTED_PRESTIGE_GAIN);
	leaderCountry->ChangeRelation(joiner, CFixedPoint(ACCEPTED_RELATION_CHANGE));
	CMessageParameterList parameters = MakeNewsParameters("MESSAGE_HEAD_CHAN");
	parameters.Add("JOINER", joiner.GetName());
	parameters.Add("LEADER", leader.GetName());
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	// The text depends on the player's part: the proposer, the one who answered, or neither. A
	// player who asked to join is the original but not the leader, so the type becomes
	// MILALLJOINACCEPT.
	const char* type = "MILLALLINVACCEPTOTHER";
	if (player.IsValid() && player == GetOriginal())
		type = player == leader ? "MILALLACCEPT" : "MILALLJOINACCEPT";
	else if (player.IsValid() && player == GetRecipient())
		type = GetActor() == leader ? "MILALLWEACCEPT" : "MILALLJOINWEACCEPT";
	PostNews(type, parameters, nullptr);
	leaderCountry->UpdateCachedData();
	joinerCountry->UpdateCachedData();
}

void CAllianceAction::Refuse()
{
	GetActorCountry()->ChangeRelation(GetRecipient(), CFixedPoint(DECLINED_RELATION_CHANGE));
	// Only an actor the computer controls has the refusal recorded with the diplomacy agent.
	if (CGameState::GetInstance()->IsAIControlled(GetActor().GetIndex()))
		CAIDiplomacyAgent::RecordDeclinedRequest(*GetActorCountry(), GetRecipient(), 0);
	const bool recipientLeads = LeadsCoalition(GetRecipient());
	const CCountryTag& leader = recipientLeads ? GetRecipient() : GetActor();
	const CCountryTag& joiner = recipientLeads ? GetActor() : GetRecipient();
	CMessageParameterList parameters = MakeNewsParameters("MESSAGE_HEAD_CHAN");
	parameters.Add("JOINER", joiner.GetName());
	parameters.Add("LEADER", leader.GetName());
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	const char* type = "MILLALLJOINREJECTOTHER";
	if (player.IsValid() && player == GetOriginal())
		type = player == joiner ? "MILALLJOINREJECT" : "MILALLREJECT";
	else if (player.IsValid() && player == GetRecipient())
		type = GetActor() == joiner ? "MILALLJOINWEREJECT" : "MILALLWEREJECT";
	PostNews(type, parameters, nullptr);
}

void CAllianceAction::Break()
{
	CCountry* actor = GetActorCountry();
	CCountry* recipient = GetRecipientCountry();
	// A leader expels the recipient, while an ordinary member removes itself. The lead is tested
	// before the removal, while the coalition is still intact.
	if (CCoalition* coalition = actor->GetCoalition(); coalition != nullptr && coalition->IsMember(GetRecipient()))
		coalition->RemoveMember(LeadsCoalition(GetActor()) ? GetRecipient() : GetActor());
	recipient->ChangeRelation(GetActor(), -PrestigeCost(CFixedPoint(NDiplomacy::ALLIANCE_BREAK_RELATION_COST)));
	actor->AddPrestige(-PrestigeCost(NDiplomacy::ALLIANCE_BREAK_PRESTIGE_COST));
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	const bool originalLeads = LeadsCoalition(GetOriginal());
	const char* type = "MILALLBANOTHER";
	if (player.IsValid() && player == GetOriginal())
		type = originalLeads ? "COALITION_WE_KICK" : "MILALLWEBAN";
	else if (player.IsValid() && player == GetRecipient())
		type = originalLeads ? "COALITION_WE_KICKED" : "MILALLBAN";
	PostNews(type, MakeNewsParameters("MESSAGE_HEAD_CHAN"), nullptr);
	actor->ChangeRelation(GetRecipient(), CFixedPoint(BREAK_RELATION_CHANGE));
	actor->UpdateCachedData();
	recipient->UpdateCachedData();
}
