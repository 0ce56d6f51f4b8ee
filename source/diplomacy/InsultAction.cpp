/*
 * Carries out an insult at the actor's expense. The effects fall on two separate relations: the
 * points change through the actor, while the distrust is kept in the recipient's relation towards
 * the actor. CanSend repeats CheckRules on top of the base conditions, but Execute checks only
 * that both countries exist.
 */
#include "diplomacy/InsultAction.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "gamestate/MessageParameterList.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

CInsultAction::CInsultAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date)
	: CDiplomaticAction(actor, recipient, date)
{
}

int CInsultAction::GetType() const
{
	return KEYWORD_INSULTACTION;
}

std::unique_ptr<CDiplomaticAction> CInsultAction::Clone() const
{
	std::unique_ptr<CDiplomaticAction> copy(new CInsultAction(*this));
	copy->SetLastCommandDate(GetDate());
	return copy;
}

bool CInsultAction::CheckRules() const
{
	if (!HasTwoCountries())
		return false;
	const CRelation* relation = GetActorCountry()->GetRelation(GetRecipient().GetIndex());
	// The value must lie strictly above the minimum, so an insult is refused once the relation has
	// reached it.
	return relation != nullptr && relation->GetWar() == nullptr && relation->GetValue() > NDiplomacy::RELATION_MIN;
}

bool CInsultAction::CanSend() const
{
	return CDiplomaticAction::CanSend() && CheckRules();
}

std::string CInsultAction::GetTooltip() const
{
	std::string text;
	if (GetDiplomatText(text))
		return text;
	const CCountry* actor = GetActorCountry();
	if (actor != nullptr && actor->IsAtWarWith(GetRecipient()))
		return Localise("WEWAR");
	return Localise("INSULTDESC");
}

std::string CInsultAction::GetDescription() const
{
	return Localise1("INSULTNEWDESC", "COUNTRY", GetRecipient().GetName());
}

void CInsultAction::Execute()
{
	CCountry* actor = GetActorCountry();
	CCountry* recipient = GetRecipientCountry();
	if (actor == nullptr || recipient == nullptr)
		return;
	// The change is applied with the sign the define carries, whereas the prestige cost below is
	// negated here.
	actor->ChangeRelation(GetRecipient(), CFixedPoint(NDiplomacy::INSULT_RELATION_CHANGE));
	if (CRelation* distrust = recipient->GetRelation(GetActor().GetIndex()))
		distrust->AddDistrust(1);
	actor->AddPrestige(-PrestigeCost(NDiplomacy::INSULT_PRESTIGE_COST));
	PostNews(ChooseNewsType(GetOriginal(), GetRecipient(), "WEINSU", "INSUTOUS", "INSUOTHER"),
		MakeNewsParameters("MESSAGE_HEAD_CHAN"), nullptr);
}
