/*
 * Offers another country the lead of a coalition and hands it over once the offer is accepted.
 * CanSend adds the sending conditions to CheckRules; both CheckRules and GetTooltip look at a
 * coalition the actor already leads before they ask CheckCoalitionRules about a new bond. Execute
 * takes the first case that fits: a shared coalition changes leader, the actor's coalition takes
 * the recipient in, or a new one is founded. It works from the coalitions as they stand at that
 * moment and does not call CheckRules again.
 */
#include "diplomacy/CoalitionPromoteAction.h"

#include "country/Country.h"
#include "diplomacy/AllianceAction.h"
#include "diplomacy/Coalition.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

CCoalitionPromoteAction::CCoalitionPromoteAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date)
	: CDiplomaticAction(actor, recipient, date)
{
}

int CCoalitionPromoteAction::GetType() const
{
	return KEYWORD_COALITION_PROMOTE;
}

std::unique_ptr<CDiplomaticAction> CCoalitionPromoteAction::Clone() const
{
	return std::unique_ptr<CDiplomaticAction>(new CCoalitionPromoteAction(*this));
}

bool CCoalitionPromoteAction::LeadsRecipientsCoalition() const
{
	const CCountry* actor = GetActorCountry();
	const CCoalition* coalition = actor != nullptr ? actor->GetCoalition() : nullptr;
	return coalition != nullptr && coalition->GetLeader() == GetActor() && coalition->IsMember(GetRecipient());
}

bool CCoalitionPromoteAction::CheckRules() const
{
	// HasTwoCountries has to come first, because the overlord tests dereference both countries.
	if (!HasTwoCountries() || GetActorCountry()->GetOverlordTag().IsValid() || GetRecipientCountry()->GetOverlordTag().IsValid())
		return false;
	if (LeadsRecipientsCoalition())
		return true;
	int excess = 0;
	return CheckCoalitionRules(excess, GetRecipient(), GetActor(), true, nullptr);
}

bool CCoalitionPromoteAction::CanSend() const
{
	return CDiplomaticAction::CanSend() && !GetActorCountry()->IsDiplomatEnRoute(GetRecipient().GetIndex()) && CheckRules();
}

std::string CCoalitionPromoteAction::GetTooltip() const
{
	const CCountry* recipient = GetRecipientCountry();
	if (recipient == nullptr || GetActorCountry() == nullptr)
		return std::string();
	if (recipient->GetOverlordTag().IsValid())
		return Localise1("AMVASSAL", "LIST", recipient->GetOverlordTag().GetName());
	if (LeadsRecipientsCoalition())
		return Localise("COALITION_PROMOTE_TIP");
	int excess = 0;
	std::string reasons;
	if (CheckCoalitionRules(excess, GetRecipient(), GetActor(), true, &reasons))
		return Localise("COALITION_PROMOTE_CREATE_TIP");
	// When the check refuses without writing a reason, the text is built from the excess it
	// reported instead.
	return reasons.empty() ? GetCoalitionRelationText(excess, GetRecipient(), GetActor()) : reasons;
}

std::string CCoalitionPromoteAction::GetDescription() const
{
	return Localise1("COALITION_PROMOTEDESC", "WHO", GetRecipient().GetName());
}

void CCoalitionPromoteAction::Execute()
{
	if (GetAnswer() != ANSWER_ACCEPTED || !HasTwoCountries())
		return;
	CCountry* actor = GetActorCountry();
	CCountry* recipient = GetRecipientCountry();
	if (actor->IsInCoalitionWith(GetRecipient()))
	{
		actor->GetCoalition()->SetLeader(GetRecipient());
		return;
	}
	// The recipient leaves its old coalition before it joins or founds another, so it is not
	// listed in two.
	if (CCoalition* own = recipient->GetCoalition())
		own->RemoveMember(GetRecipient());
	if (CCoalition* coalition = actor->GetCoalition())
	{
		coalition->AddMember(GetRecipient());
		coalition->SetLeader(GetRecipient());
		return;
	}
	const CCountryTag target = CCoalition::FindCoalitionTarget(*actor);
	if (!target.IsValid())
		return;
	// The recipient is passed as the founder and the actor joins after it; when no coalition comes
	// back, nobody is added.
	if (CCoalition* founded = CCoalition::CreateCoalition(target, GetRecipient()))
		founded->AddMember(GetActor());
}
