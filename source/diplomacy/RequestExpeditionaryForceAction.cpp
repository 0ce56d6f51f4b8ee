/*
 * Lets an overlord call up an army of its vassal with no answer needed. CheckRules and CanSend
 * both insist on the vassal bond, GetTooltip explains a refusal, and Execute leaves the transfer
 * and its news to the base class's HandOver.
 */
#include "diplomacy/RequestExpeditionaryForceAction.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "script/Keywords.h"

namespace
{
// The recipient is the actor's vassal.
bool IsVassalOf(const CCountry* actor, const CCountryTag& recipient)
{
	// The bond is read from the actor's own relation, where IsVassal means that the other country
	// is the vassal. A missing actor or relation counts as no bond.
	const CRelation* relation = actor != nullptr ? actor->GetRelation(recipient.GetIndex()) : nullptr;
	return relation != nullptr && relation->IsVassal();
}
}

CRequestExpeditionaryForceAction::CRequestExpeditionaryForceAction(const CCountryTag& actor, const CCountryTag& recipient,
	const CDate& date, const CUnit* army)
	: CExpeditionaryForceAction(actor, recipient, date, army)
{
}

int CRequestExpeditionaryForceAction::GetType() const
{
	return KEYWORD_REQUEST_EXPEDITIONARY_FORCE;
}

std::unique_ptr<CDiplomaticAction> CRequestExpeditionaryForceAction::Clone() const
{
	return std::unique_ptr<CDiplomaticAction>(new CRequestExpeditionaryForceAction(*this));
}

bool CRequestExpeditionaryForceAction::CheckRules() const
{
	// The unit is checked with the recipient named first, as the army comes from the vassal and
	// goes to the actor.
	return HasTwoCountries() && IsVassalOf(GetActorCountry(), GetRecipient()) &&
		HasValidUnit(GetRecipient(), GetActor(), false);
}

bool CRequestExpeditionaryForceAction::CanSend() const
{
	const CCountry* recipient = GetRecipientCountry();
	return CDiplomaticAction::CanSend() && IsVassalOf(GetActorCountry(), GetRecipient()) && recipient != nullptr &&
		recipient->HasUnitAt(GetActor());
}

std::string CRequestExpeditionaryForceAction::GetTooltip() const
{
	std::string text;
	// Reasons to do with the diplomat come first, then the missing bond, then the missing unit, so
	// the player sees one reason at a time.
	if (GetDiplomatText(text))
		return text;
	if (!IsVassalOf(GetActorCountry(), GetRecipient()))
		return LocaliseWho("NO_REQUEST_EXPEDITION_DESC_NOT_SATEL");
	const CCountry* recipient = GetRecipientCountry();
	return recipient != nullptr && recipient->HasUnitAt(GetActor()) ? LocaliseWho("REQUEST_EXPEDITION_DESC")
																	  : LocaliseWho("NO_REQUEST_EXPEDITION_DESC_NO_UNIT");
}

std::string CRequestExpeditionaryForceAction::GetDescription() const
{
	return Describe("REQUESTEXPEDITIONDESC", "REQUESTEXPEDITIONDESC_NOUNIT");
}

void CRequestExpeditionaryForceAction::Execute()
{
	HandOver(&GetActor(), false, "REQUESTEXPEDITIONUS", "WEREQUESTEXPEDITION", "REQUESTEXPEDITIONOTHER");
}
