/*
 * Supplies the conditions, texts and message keys for giving an expeditionary force back, while
 * the base class does the hand-over itself. CanSend and the tooltip put the same HasUnitAt2
 * question to the actor.
 */
#include "diplomacy/ReturnExpeditionaryForceAction.h"

#include "country/Country.h"
#include "script/Keywords.h"

CReturnExpeditionaryForceAction::CReturnExpeditionaryForceAction(const CCountryTag& actor, const CCountryTag& recipient,
	const CDate& date, const CUnit* army)
	: CExpeditionaryForceAction(actor, recipient, date, army)
{
}

int CReturnExpeditionaryForceAction::GetType() const
{
	return KEYWORD_RETURN_EXPEDITIONARY_FORCE;
}

std::unique_ptr<CDiplomaticAction> CReturnExpeditionaryForceAction::Clone() const
{
	// The copy constructor is protected, so std::make_unique could not call it; new works here
	// inside a member.
	return std::unique_ptr<CDiplomaticAction>(new CReturnExpeditionaryForceAction(*this));
}

bool CReturnExpeditionaryForceAction::CheckRules() const
{
	return HasTwoCountries() && HasValidUnit(GetActor(), GetRecipient(), true);
}

bool CReturnExpeditionaryForceAction::CanSend() const
{
	const CCountry* actor = GetActorCountry();
	// The base check comes first: when it fails, the actor pointer is not touched.
	return CDiplomaticAction::CanSend() && actor->HasUnitAt2(GetRecipient());
}

std::string CReturnExpeditionaryForceAction::GetTooltip() const
{
	std::string text;
	// Text from GetDiplomatText takes precedence, and the unit is then not looked at.
	if (GetDiplomatText(text))
		return text;
	const CCountry* actor = GetActorCountry();
	// A null actor gets the negative text.
	return actor != nullptr && actor->HasUnitAt2(GetRecipient()) ? LocaliseWho("RETURN_EXPEDITION_DESC")
																  : LocaliseWho("NO_RETURN_EXPEDITION_DESC");
}

std::string CReturnExpeditionaryForceAction::GetDescription() const
{
	return Describe("RETURNEXPEDITIONDESC", "RETURNEXPEDITIONDESC_NOUNIT");
}

void CReturnExpeditionaryForceAction::Execute()
{
	HandOver(&GetRecipient(), true, "RETURNEXPEDITIONUS", "WERETURNEXPEDITION", "RETURNEXPEDITIONOTHER");
}
