/*
 * Sends a paid mission that raises relations over time. IsFriendlyRecipient is the test CheckRules
 * and CanSend share, and LocaliseTerms builds the text for both tooltip and description from the
 * same defines that Execute uses. Execute only sets the mission's end date and takes the prestige;
 * it adds no relation points itself.
 */
#include "diplomacy/IncreaseRelationAction.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageParameterList.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ValueText.h"

#include <algorithm>

CIncreaseRelationAction::CIncreaseRelationAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date)
	: CDiplomaticAction(actor, recipient, date)
{
}

int CIncreaseRelationAction::GetType() const
{
	return KEYWORD_INCREASE_RELATION_ACTION;
}

std::unique_ptr<CDiplomaticAction> CIncreaseRelationAction::Clone() const
{
	std::unique_ptr<CDiplomaticAction> copy(new CIncreaseRelationAction(*this));
	// The copy's last command date becomes this action's own date, whatever the copied member
	// held.
	copy->SetLastCommandDate(GetDate());
	return copy;
}

bool CIncreaseRelationAction::IsFriendlyRecipient() const
{
	const CCountry* actor = GetActorCountry();
	if (actor == nullptr || !HasTwoCountries())
		return false;
	const std::vector<CCountryTag>& enemies = actor->GetEnemies();
	return std::find(enemies.begin(), enemies.end(), GetRecipient()) == enemies.end();
}

bool CIncreaseRelationAction::CheckRules() const
{
	if (!IsFriendlyRecipient())
		return false;
	// IsFriendlyRecipient has already ruled out a missing actor, so the pointer is used without a
	// test.
	const CCountry* actor = GetActorCountry();
	const CRelation* relation = actor->GetRelation(GetRecipient().GetIndex());
	return relation != nullptr && CanAffordPrestige(*actor, NDiplomacy::INCREASE_RELATION_COST) &&
		relation->GetValue() < NDiplomacy::RELATION_MAX;
}

bool CIncreaseRelationAction::CanSend() const
{
	// Looser than CheckRules: neither the prestige nor the relation's maximum is looked at here.
	return CDiplomaticAction::CanSend() && IsFriendlyRecipient();
}

std::string CIncreaseRelationAction::LocaliseTerms(const char* key) const
{
	// The cost is negated so that the text shows it as a loss, matching the sign Execute passes to
	// AddPrestige.
	return Localise4(key, "COUNTRY", GetRecipient().GetName(), "CHANGE",
		FormatValueColoured(NDiplomacy::INCREASE_RELATION_CHANGE, 0, true), "COST",
		FormatValueColoured(-PrestigeCost(NDiplomacy::INCREASE_RELATION_COST), 1, true), "MONTHS",
		std::to_string(NDiplomacy::INCREASE_RELATION_MONTHS));
}

std::string CIncreaseRelationAction::GetTooltip() const
{
	std::string text;
	if (GetDiplomatText(text))
		return text;
	return LocaliseTerms("INCREASE_RELATION_DESC");
}

std::string CIncreaseRelationAction::GetDescription() const
{
	return LocaliseTerms("INCREASE_RELATION_REQUEST");
}

void CIncreaseRelationAction::Execute()
{
	CCountry* actor = GetActorCountry();
	CRelation* relation = actor != nullptr ? actor->GetRelation(GetRecipient().GetIndex()) : nullptr;
	if (relation == nullptr || GetRecipientCountry() == nullptr)
		return;
	// The months count from the game's current date, not from the date of the action.
	CDate until = CGameState::GetInstance()->GetDate();
	until.AddMonths(NDiplomacy::INCREASE_RELATION_MONTHS);
	relation->ExtendIncreaseRelation(until);
	actor->AddPrestige(-PrestigeCost(NDiplomacy::INCREASE_RELATION_COST));
	CMessageParameterList parameters = MakeNewsParameters("MESSAGE_HEAD_CHAN");
	parameters.Add("RELATION", FormatIntColoured(relation->GetValue().ToInt(), true));
	PostNews(ChooseNewsType(GetOriginal(), GetRecipient(), "WE_INCREASE", "INCREASE_TO_US", "INCREASE_OTHER"), parameters,
		nullptr);
}
