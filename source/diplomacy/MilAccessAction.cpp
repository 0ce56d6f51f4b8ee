/*
 * Asks for, grants and cancels military access. The value flag chooses between the two forms: set,
 * the action is a request whose effect depends on the answer; clear, it is a cancellation that
 * ignores the answer. Access is stored in the holder's relation towards the owner of the land, so
 * the actor's relation is the one to read here. The static helpers also serve the offer action,
 * which passes them the countries in the opposite roles.
 */
#include "diplomacy/MilAccessAction.h"

#include "ai/AIDiplomacyAgent.h"
#include "ai/CountryAI.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Monarch.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"

namespace
{
// The relation points a granted request gains, a declined one loses and a cancellation loses.
constexpr int ACCESS_GRANTED_GAIN = 10;
// Losses are kept as positive numbers and negated where they are applied.
constexpr int ACCESS_DECLINED_LOSS = 10;
constexpr int ACCESS_CANCELLED_LOSS = 20;

// Writes one holder's access to one country's land; a missing country or relation is passed over
// silently, so callers need not check.
void SetAccess(const CCountryTag& holder, const CCountryTag& towards, bool access)
{
	CCountry* country = holder.GetCountry();
	CRelation* relation = country != nullptr ? country->GetRelation(towards.GetIndex()) : nullptr;
	if (relation != nullptr)
		relation->SetMilitaryAccess(access);
}
}

CMilAccessAction::CMilAccessAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, bool ask)
	: CDiplomaticAction(actor, recipient, date)
{
	SetValue(ask);
}

int CMilAccessAction::GetType() const
{
	return KEYWORD_MILACCESS;
}

std::unique_ptr<CDiplomaticAction> CMilAccessAction::Clone() const
{
	return std::unique_ptr<CDiplomaticAction>(new CMilAccessAction(*this));
}

// Works outwards from the granter's own land to the vassals. With two granter vassals and three
// receiver vassals it writes 1 + 2 + 3 * 2 = 9 relations. The vassal lists are read at the time of
// the call, so a withdrawal covers the vassals of that moment, not those present when access was
// given.
void CMilAccessAction::SetMilitaryAccessWithVassals(const CCountryTag& granter, const CCountryTag& receiver, bool access)
{
	SetAccess(receiver, granter, access);
	const CCountry* granting = granter.GetCountry();
	const CCountry* receiving = receiver.GetCountry();
	if (granting == nullptr || receiving == nullptr)
		return;
	for (const CCountryTag& vassal : granting->GetVassals())
		SetAccess(receiver, vassal, access);
	for (const CCountryTag& receiverVassal : receiving->GetVassals())
	{
		for (const CCountryTag& granterVassal : granting->GetVassals())
			SetAccess(receiverVassal, granterVassal, access);
	}
}

bool CMilAccessAction::HasUnitsIn(const CCountry& country, const CCountryTag& owner)
{
	for (const CUnit* unit : country.GetUnits())
	{
		// A unit may have no location, hence the null test before the owner is read.
		if (unit->GetLocation() != nullptr && unit->GetLocation()->GetOwner() == owner)
			return true;
	}
	return false;
}

bool CMilAccessAction::MayTreatAboutAccess(const CRelation& holderTowardsOther, const CCountry& actor, const CCountry& recipient)
{
	if (holderTowardsOther.IsVassal() || actor.IsAtWarWith(recipient.GetTag()))
		return false;
	const CCountry* overlord = NCommandFields::FindCountry(recipient.GetOverlordTag());
	// A recipient without an overlord passes; one with an overlord passes only while the two are
	// at war.
	return overlord == nullptr || overlord->IsAtWarWith(recipient.GetTag());
}

int CMilAccessAction::GetDiplomaticSkillBonus(const CCountry& country)
{
	// The raw value holds thousandths. Doubling before the division keeps the fraction: a modifier
	// of 0.7 becomes 1.4, raw 1400, and yields 1, where truncating first would yield 0.
	return (CFixedPoint(2) * country.GetModifier().GetValue(MODIFIER_DIPLOMATIC_SKILL)).GetRaw() / 1000;
}

bool CMilAccessAction::CheckRules() const
{
	if (!HasTwoCountries())
		return false;
	const CCountry* actor = GetActorCountry();
	const CRelation* relation = actor->GetRelation(GetRecipient().GetIndex());
	if (relation == nullptr || !MayTreatAboutAccess(*relation, *actor, *GetRecipientCountry()))
		return false;
	const bool hasAccess = relation->HasAccess();
	if (GetValue())
		return !hasAccess;
	// Access cannot be given up while the actor's units still stand in the recipient's own
	// provinces; provinces of the recipient's vassals are not checked.
	return hasAccess && !HasUnitsIn(*actor, GetRecipient());
}

bool CMilAccessAction::CanSend() const
{
	return CDiplomaticAction::CanSend() && CheckRules();
}

std::string CMilAccessAction::GetTooltip() const
{
	std::string text;
	if (GetDiplomatText(text))
		return text;
	const CCountry* actor = GetActorCountry();
	const CRelation* relation = actor != nullptr ? actor->GetRelation(GetRecipient().GetIndex()) : nullptr;
	if (relation == nullptr)
		return Localise("MILACCDESC");
	if (!GetValue() && relation->HasAccess())
		return Localise(HasUnitsIn(*actor, GetRecipient()) ? "CANCELMILACCDESC_NOPES_TROOPS" : "CANCELMILACCDESC");
	return GetStandingTooltip(*actor, *relation, GetRecipient(), "MILACCDESC_NOPES_VASSAL", "MILACCDESC_NOPES_OVERLORD",
		"MILACCDESC");
}

std::string CMilAccessAction::GetStandingTooltip(const CCountry& actor, const CRelation& relation,
	const CCountryTag& recipient, const char* vassalKey, const char* overlordKey, const char* plainKey)
{
	// War is tested first, so it hides the vassal and overlord texts.
	if (actor.IsAtWarWith(recipient))
		return Localise("ISATWAR");
	if (relation.IsVassal())
		return Localise1(vassalKey, "COUNTRY", recipient.GetName());
	if (relation.IsOverlord())
		return Localise1(overlordKey, "COUNTRY", recipient.GetName());
	return Localise(plainKey);
}

std::string CMilAccessAction::GetDescription() const
{
	return Localise1(GetValue() ? "MILACCNEWDESC" : "CANCELMILACCNEWDESC", "COUNTRY", GetRecipient().GetName());
}

int CMilAccessAction::GetAcceptance() const
{
	const CCountry* recipient = GetRecipientCountry();
	// Provinces, the monarch's DIP and the skill modifier are taken from the original country,
	// while relation, memory, coalition and neighbourhood are judged for the actor.
	const CCountry* original = NCommandFields::FindCountry(GetOriginal());
	const CRelation* relation = recipient != nullptr ? recipient->GetRelation(GetActor().GetIndex()) : nullptr;
	if (relation == nullptr || original == nullptr || relation->GetWar() != nullptr)
		return 0;
	const CCountry* overlord = NCommandFields::FindCountry(recipient->GetOverlordTag());
	if (overlord != nullptr && overlord->IsAtWarWith(GetActor()))
		return 0;
	const int value = relation->GetValue().GetRaw() / 1000;
	int chance = 0;
	// Two ways to a base chance. A value of 170 gives 20 here and 12 more from the step below, 32
	// in all. Otherwise a sender with more than twice the recipient's provinces gets a fifth of
	// the value plus 5: a value of 100 gives 25, then 5 more below, 30 in all.
	if (value > 150)
		chance = value - 150;
	else if (original->GetNumOwnedProvinces() / 2 > recipient->GetNumOwnedProvinces())
		chance = value / 5 + 5;
	if (value > 50)
		chance += (value - 50) / 10;
	const CCountryAI& memory = recipient->GetCountryAI();
	// Each term is halved by itself and loses its own fraction: befriend 5 and threat 3 add 2 + 1
	// = 3, not 4.
	chance += memory.GetBefriend(GetActor()) / 2 + memory.GetThreat(GetActor()) / 2 - memory.GetAntagonize(GetActor()) / 2;
	// One point of distrust outweighs five points of trust.
	chance += 2 * relation->GetTrust() - 10 * relation->GetDistrust();
	if (recipient->IsInCoalitionWith(GetActor()))
		chance += 50;
	if (recipient->GetStatus() == CCountry::STATUS_MAJOR_POWER)
		chance -= 33;
	if (!recipient->IsNeighbourIndex(GetActor().GetIndex()))
		chance -= 25;
	chance += 2 * original->GetMonarch().GetDIP();
	return chance + GetDiplomaticSkillBonus(*original);
}

void CMilAccessAction::Execute()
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
		// The recipient is the one let down, so the distrust goes into its relation towards the
		// actor.
		if (CRelation* trust = recipient->GetRelation(GetActor().GetIndex()))
			trust->AddDistrust(1);
		actor->ChangeRelation(GetRecipient(), CFixedPoint(-ACCESS_CANCELLED_LOSS));
		// The recipient is the granter and the actor the receiver, in a cancellation as in a
		// grant.
		SetMilitaryAccessWithVassals(GetRecipient(), GetActor(), false);
		first = "WECANTHEIRMIL", second = "CANCMILUS", other = "CANMILOTHE";
	}
	else if (GetAnswer() == ANSWER_ACCEPTED)
	{
		SetMilitaryAccessWithVassals(GetRecipient(), GetActor(), true);
		actor->ChangeRelation(GetRecipient(), CFixedPoint(ACCESS_GRANTED_GAIN));
		first = "ACCMILUS", second = "WEACCMIL", other = "ACCMILOTHER";
	}
	else if (GetAnswer() == ANSWER_DECLINED)
	{
		// A refusal between two computer countries costs no relation. Where the inner test then
		// finds a computer actor, the recipient must be the human side, and the refusal is
		// recorded for that actor.
		if (!state->IsAIControlled(GetActor().GetIndex()) || !state->IsAIControlled(GetRecipient().GetIndex()))
		{
			actor->ChangeRelation(GetRecipient(), CFixedPoint(-ACCESS_DECLINED_LOSS));
			if (state->IsAIControlled(GetActor().GetIndex()))
				CAIDiplomacyAgent::RecordDeclinedRequest(*actor, GetRecipient(), 0);
		}
		first = "DECMILUS", second = "WEDECMIL", other = "DECMILOTHER";
	}
	else
		return;
	// Reached only after one of the three outcomes has set its three keys; a request still pending
	// has returned without news.
	PostNewsAtCapital(first, second, other);
}
