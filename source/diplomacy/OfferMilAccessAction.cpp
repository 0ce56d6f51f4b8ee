/*
 * Offers the recipient access to the actor's land, or revokes it: the mirror of the access
 * request. Here the recipient is the holder, so rules and tooltip read the access from its
 * relation towards the actor, and the shared helpers receive the actor as granter. A set value
 * means an offer that waits for an answer; a clear one means a revocation that Execute carries out
 * whatever the answer says.
 */
#include "diplomacy/OfferMilAccessAction.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "country/Monarch.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

namespace
{
// The relation points an accepted offer gains, a declined one loses and a revocation loses.
constexpr int OFFER_ACCEPTED_GAIN = 10;
// Positive amounts, negated on use.
constexpr int OFFER_DECLINED_LOSS = 10;
constexpr int OFFER_REVOKED_LOSS = 20;
}

COfferMilAccessAction::COfferMilAccessAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date,
	bool offer)
	: CDiplomaticAction(actor, recipient, date)
{
	SetValue(offer);
}

int COfferMilAccessAction::GetType() const
{
	return KEYWORD_OFFERMILACCESS;
}

std::unique_ptr<CDiplomaticAction> COfferMilAccessAction::Clone() const
{
	return std::unique_ptr<CDiplomaticAction>(new COfferMilAccessAction(*this));
}

bool COfferMilAccessAction::CheckRules() const
{
	if (!HasTwoCountries())
		return false;
	const CCountry* recipient = GetRecipientCountry();
	const CRelation* relation = recipient->GetRelation(GetActor().GetIndex());
	if (relation == nullptr || !CMilAccessAction::MayTreatAboutAccess(*relation, *GetActorCountry(), *recipient))
		return false;
	// One comparison serves both forms: an offer (true) needs access to be absent, a revocation
	// (false) needs it to be present.
	return GetValue() != relation->HasAccess();
}

bool COfferMilAccessAction::CanSend() const
{
	return CDiplomaticAction::CanSend() && CheckRules();
}

std::string COfferMilAccessAction::GetTooltip() const
{
	std::string text;
	if (GetDiplomatText(text))
		return text;
	const CCountry* actor = GetActorCountry();
	const CCountry* recipient = GetRecipientCountry();
	// Both directions are needed: this one tells whether the recipient holds access, the actor's
	// own relation tells who is whose vassal.
	const CRelation* back = recipient != nullptr ? recipient->GetRelation(GetActor().GetIndex()) : nullptr;
	const CRelation* relation = actor != nullptr ? actor->GetRelation(GetRecipient().GetIndex()) : nullptr;
	if (back == nullptr || relation == nullptr)
		return Localise("OFFERMILACCDESC");
	if (!GetValue() && back->HasAccess())
		return Localise("REVOKEMILACCTITLE");
	// The keys look crossed but fit the helper's order: its first key is used when the recipient
	// is the actor's vassal, which makes the actor the overlord.
	return CMilAccessAction::GetStandingTooltip(*actor, *relation, GetRecipient(), "OFFERMILACCDESC_NOPES_OVERLORD",
		"OFFERMILACCDESC_NOPES_VASSAL", "OFFERMILACCDESC");
}

std::string COfferMilAccessAction::GetDescription() const
{
	return Localise1(GetValue() ? "OFFERMILACCNEWDESC" : "REVOKEMILACCNEWDESC", "COUNTRY", GetRecipient().GetName());
}

int COfferMilAccessAction::GetAcceptance() const
{
	const CCountry* actor = GetActorCountry();
	const CCountry* recipient = GetRecipientCountry();
	const CRelation* relation = recipient != nullptr ? recipient->GetRelation(GetActor().GetIndex()) : nullptr;
	if (actor == nullptr || relation == nullptr || relation->GetWar() != nullptr)
		return 0;
	// The shift by 200 lifts the usual negative range: a relation of -200 counts as 0 and adds
	// nothing, one of 100 counts as 300 and adds 75.
	const int value = relation->GetValue().GetRaw() / 1000 + 200;
	const CCountryAI& memory = recipient->GetCountryAI();
	int chance = memory.GetBefriend(GetActor()) / 4 + value / 4 - memory.GetAntagonize(GetActor()) / 4;
	chance += 2 * relation->GetTrust() - 10 * relation->GetDistrust();
	chance += 2 * actor->GetMonarch().GetDIP();
	return chance + CMilAccessAction::GetDiplomaticSkillBonus(*actor);
}

void COfferMilAccessAction::Execute()
{
	CCountry* actor = GetActorCountry();
	CCountry* recipient = GetRecipientCountry();
	if (actor == nullptr || recipient == nullptr)
		return;
	const CGameState* state = CGameState::GetInstance();
	const char* first = nullptr;
	const char* second = nullptr;
	const char* other = nullptr;
	if (!GetValue())
	{
		// Only the relation loss depends on a human taking part; the access is withdrawn in either
		// case.
		if (!state->IsAIControlled(GetActor().GetIndex()) || !state->IsAIControlled(GetRecipient().GetIndex()))
			actor->ChangeRelation(GetRecipient(), CFixedPoint(-OFFER_REVOKED_LOSS));
		CMilAccessAction::SetMilitaryAccessWithVassals(GetActor(), GetRecipient(), false);
		first = "WECANMIL", second = "CANCMILUS", other = "CANMILOTHE";
	}
	else if (GetAnswer() == ANSWER_ACCEPTED)
	{
		// The actor opens its land, so it stands first as granter, the reverse of the request
		// action.
		CMilAccessAction::SetMilitaryAccessWithVassals(GetActor(), GetRecipient(), true);
		actor->ChangeRelation(GetRecipient(), CFixedPoint(OFFER_ACCEPTED_GAIN));
		first = "OFFACCMILUS", second = "WEOFFACCMIL", other = "OFFACCMILOTHER";
	}
	else if (GetAnswer() == ANSWER_DECLINED)
	{
		// Unlike a refused request, a declined offer costs relation even between two computer
		// countries.
		actor->ChangeRelation(GetRecipient(), CFixedPoint(-OFFER_DECLINED_LOSS));
		first = "OFFDECMILUS", second = "WEDECOFFMIL", other = "DECOFFMILOTHER";
	}
	else
		return;
	// An offer still pending has already returned, so the three keys are set here.
	PostNewsAtCapital(first, second, other);
}
