/*
 * Offers one of the actor's armies to a coalition partner, leaving the unit checks, the texts and
 * the actual transfer to the expeditionary force base class.
 */
#include "diplomacy/SendExpeditionaryForceAction.h"

#include "country/Country.h"
#include "script/Keywords.h"

CSendExpeditionaryForceAction::CSendExpeditionaryForceAction(const CCountryTag& actor, const CCountryTag& recipient,
	const CDate& date, const CUnit* army)
	: CExpeditionaryForceAction(actor, recipient, date, army)
{
}

int CSendExpeditionaryForceAction::GetType() const
{
	return KEYWORD_SEND_EXPEDITIONARY_FORCE;
}

std::unique_ptr<CDiplomaticAction> CSendExpeditionaryForceAction::Clone() const
{
	return std::unique_ptr<CDiplomaticAction>(new CSendExpeditionaryForceAction(*this));
}

bool CSendExpeditionaryForceAction::CheckRules() const
{
	const CCountry* actor = GetActorCountry();
	// The actor is fetched before it is known to exist, so HasTwoCountries has to stay in front of
	// the call on it.
	return HasTwoCountries() && actor->IsInCoalitionWith(GetRecipient()) &&
		HasValidUnit(GetActor(), GetRecipient(), false);
}

bool CSendExpeditionaryForceAction::CanSend() const
{
	const CCountry* actor = GetActorCountry();
	return CDiplomaticAction::CanSend() && actor->IsInCoalitionWith(GetRecipient());
}

std::string CSendExpeditionaryForceAction::GetTooltip() const
{
	std::string text;
	// GetDiplomatText fills the string and its result decides whether that text is shown in place
	// of the usual one.
	return GetDiplomatText(text) ? text : LocaliseWho("SEND_EXPEDITION_DESC");
}

std::string CSendExpeditionaryForceAction::GetDescription() const
{
	return Describe("SENDEXPEDITIONDESC", "SENDEXPEDITIONDESC_NOUNIT");
}

void CSendExpeditionaryForceAction::Execute()
{
	// Both answers go through HandOver; a refusal passes null for the receiving country, so the
	// army gets no new master and only the news differs.
	if (GetAnswer() == ANSWER_ACCEPTED)
		HandOver(&GetRecipient(), false, "SENTEXPEDITIONUS", "WESENTEXPEDITION", "SENTEXPEDITIONOTHER");
	else if (GetAnswer() == ANSWER_DECLINED)
		HandOver(nullptr, false, "DECEXPEDITIONUS", "WEDECEXPEDITION", "DECEXPEDITIONOTHER");
}
