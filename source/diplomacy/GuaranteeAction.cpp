/*
 * Declares, checks and explains a one-sided guarantee. CheckRules reads the actor's relation
 * towards the recipient, CanSend adds the base class's conditions, and Execute builds the
 * agreement, registers it and links it into the relations. Execute itself tests only that both
 * countries exist, so the rules on war and on an existing guarantee hold only where CheckRules or
 * CanSend was asked first.
 */
#include "diplomacy/GuaranteeAction.h"

#include "country/Country.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/GuaranteeAgreement.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageParameterList.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

namespace
{
// The relation points a guarantee adds.
constexpr int GUARANTEE_RELATION_GAIN = 10;
}

CGuaranteeAction::CGuaranteeAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date)
	: CDiplomaticAction(actor, recipient, date)
{
}

int CGuaranteeAction::GetType() const
{
	return KEYWORD_GUARANTEEACTION;
}

std::unique_ptr<CDiplomaticAction> CGuaranteeAction::Clone() const
{
	return std::unique_ptr<CDiplomaticAction>(new CGuaranteeAction(*this));
}

bool CGuaranteeAction::CheckRules() const
{
	if (!HasTwoCountries())
		return false;
	const CCountry* actor = GetActorCountry();
	const CRelation* relation = actor->GetRelation(GetRecipient().GetIndex());
	// One agreement pointer covers both directions, because the agreement is stored in both
	// relations; a guarantee given by the recipient therefore blocks this one too.
	return relation != nullptr && !actor->IsAtWarWith(GetRecipient()) && relation->GetGuaranteeAgreement() == nullptr;
}

bool CGuaranteeAction::CanSend() const
{
	return CDiplomaticAction::CanSend() && CheckRules();
}

std::string CGuaranteeAction::GetTooltip() const
{
	const CCountry* actor = GetActorCountry();
	const CRelation* relation = actor != nullptr ? actor->GetRelation(GetRecipient().GetIndex()) : nullptr;
	// An existing guarantee, in either direction, is reported before a diplomat text or a war.
	if (relation != nullptr && relation->IsGuaranteeing())
		return Localise("HASGUARANT");
	if (relation != nullptr && relation->IsGuaranteedBy())
		return Localise("THEYGUARANT");
	std::string text;
	if (GetDiplomatText(text))
		return text;
	if (actor != nullptr && actor->IsAtWarWith(GetRecipient()))
		return Localise("WEWAR");
	return Localise("GUARANTDESC");
}

std::string CGuaranteeAction::GetDescription() const
{
	return Localise1("GUARANTNEWDESC", "COUNTRY", GetRecipient().GetName());
}

void CGuaranteeAction::Execute()
{
	CCountry* actor = GetActorCountry();
	CCountry* recipient = GetRecipientCountry();
	if (actor == nullptr || recipient == nullptr)
		return;
	auto* guarantee = new CGuaranteeAgreement();
	// Init names the two countries and the start date, so it has to come before the agreement is
	// registered and applied.
	guarantee->Init(GetActor(), GetRecipient(), GetDate());
	CGameState::GetInstance()->GetDiplomacy().AddAgreement(guarantee, true);
	guarantee->Apply();
	actor->ChangeRelation(GetRecipient(), CFixedPoint(GUARANTEE_RELATION_GAIN));

	PostNewsAtCapital("WEGUARAT", "GUARATOUS", "GUARATOOTHER");
	actor->SetCachedDataDirty();
	recipient->SetCachedDataDirty();
}
