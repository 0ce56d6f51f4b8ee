/*
 * Runs a paid mission that works on the relation of a third country, the actor's coalition target,
 * towards the recipient. GetDecreaseTarget finds that country, and the rules, the texts and
 * Execute all go through it, so they agree as long as the actor's coalition does not change
 * between them. Execute does not test the price or the minimum again; that is left to CheckRules,
 * which CanSend calls.
 */
#include "diplomacy/DecreaseRelationAction.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageParameterList.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ValueText.h"

CDecreaseRelationAction::CDecreaseRelationAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date)
	: CDiplomaticAction(actor, recipient, date)
{
}

int CDecreaseRelationAction::GetType() const
{
	return KEYWORD_DECREASE_RELATION_ACTION;
}

std::unique_ptr<CDiplomaticAction> CDecreaseRelationAction::Clone() const
{
	std::unique_ptr<CDiplomaticAction> copy(new CDecreaseRelationAction(*this));
	copy->SetLastCommandDate(GetDate());
	return copy;
}

CCountryTag CDecreaseRelationAction::GetDecreaseTarget() const
{
	const CCountry* actor = GetActorCountry();
	if (actor == nullptr)
		return CCountryTag();
	// An existing coalition decides the target by itself; the search runs only for an actor
	// without one.
	if (actor->GetCoalition() != nullptr)
		return actor->GetCoalition()->GetTarget();
	return CCoalition::FindCoalitionTarget(*actor);
}

bool CDecreaseRelationAction::CheckRules() const
{
	const CCountry* actor = GetActorCountry();
	const CCountryTag target = GetDecreaseTarget();
	const CCountry* targetCountry = NCommandFields::FindCountry(target);
	if (actor == nullptr || targetCountry == nullptr || GetRecipientCountry() == nullptr || target == GetRecipient())
		return false;
	// The direction matters: this is the target's view of the recipient, and the actor's own
	// relations play no part.
	const CRelation* relation = targetCountry->GetRelation(GetRecipient().GetIndex());
	// The comparison is strict, so a relation already at the minimum refuses the mission, as it
	// has no room left to fall.
	return relation != nullptr && CanAffordPrestige(*actor, NDiplomacy::DECREASE_RELATION_COST) &&
		relation->GetValue() > NDiplomacy::RELATION_MIN;
}

bool CDecreaseRelationAction::CanSend() const
{
	return CDiplomaticAction::CanSend() && CheckRules();
}

std::string CDecreaseRelationAction::LocaliseTerms(const char* key) const
{
	return Localise5(key, "TARGET", GetDecreaseTarget().GetName(), "COUNTRY", GetRecipient().GetName(), "CHANGE",
		FormatValueColoured(NDiplomacy::DECREASE_RELATION_CHANGE, 0, true), "COST",
		FormatValueColoured(-PrestigeCost(NDiplomacy::DECREASE_RELATION_COST), 1, true), "MONTHS",
		std::to_string(NDiplomacy::DECREASE_RELATION_MONTHS));
}

std::string CDecreaseRelationAction::GetTooltip() const
{
	std::string text;
	if (GetDiplomatText(text))
		return text;
	return LocaliseTerms("DECREASE_RELATION_DESC");
}

std::string CDecreaseRelationAction::GetDescription() const
{
	return LocaliseTerms("DECREASE_RELATION_REQUEST");
}

void CDecreaseRelationAction::Execute()
{
	CCountry* actor = GetActorCountry();
	const CCountryTag target = GetDecreaseTarget();
	CCountry* targetCountry = NCommandFields::FindCountry(target);
	CRelation* relation = targetCountry != nullptr ? targetCountry->GetRelation(GetRecipient().GetIndex()) : nullptr;
	if (actor == nullptr || relation == nullptr)
		return;
	// The end date is counted from the current game date, not from the date of the action.
	CDate until = CGameState::GetInstance()->GetDate();
	until.AddMonths(NDiplomacy::DECREASE_RELATION_MONTHS);
	relation->ExtendDecreaseRelation(until);
	actor->AddPrestige(-PrestigeCost(NDiplomacy::DECREASE_RELATION_COST));
	CMessageParameterList parameters = MakeNewsParameters("MESSAGE_HEAD_CHAN");
	parameters.Add("RELATION", FormatIntColoured(relation->GetValue().ToInt(), true));
	parameters.Add("TARGET", target.GetName());
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	// A player who is the target gets a message of its own, unless that player is also the
	// original sender or the recipient; the usual three-way choice covers the rest.
	const char* type = player.IsValid() && player == target && !(player == GetOriginal()) && !(player == GetRecipient())
		? "DECREASE_WE_TARGET"
		: ChooseNewsType(GetOriginal(), GetRecipient(), "WE_DECREASE", "DECREASE_TO_US", "DECREASE_OTHER");
	PostNews(type, parameters, nullptr);
}
