/*
 * Declares war by one country on another and carries out what follows from it. CanSend builds on
 * CheckRules and adds the limits on vassals, rebels and diplomats, while GetTooltip names the
 * first obstacle it finds. Execute repeats none of those tests: it needs two different, existing
 * countries, creates the war, and then lets EndBonds cut the ties between them and call
 * guarantors. The overlord and the coalitions are called last. The list of countries already
 * called on the recipient's side is shared by these steps, so that a guarantor is not called again
 * as overlord or coalition member.
 */
#include "diplomacy/DeclareWarAction.h"

#include "core/Utilities.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/CountryListText.h"
#include "diplomacy/Agreement.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageParameterList.h"
#include "map/Province.h"
#include "military/CombatManager.h"
#include "rules/Localise.h"
#include "rules/Rule.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// The relation points a declaration costs the two, and each vassal bond of the recipient.
constexpr int DECLARATION_RELATION_CHANGE = -100;
}

CDeclareWarAction::CDeclareWarAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date)
	: CDiplomaticAction(actor, recipient, date)
{
}

// Only the base part and the attacker flag are copied. The war pointer and the lists of called
// countries start empty in the copy, since they belong to one run of Execute.
CDeclareWarAction::CDeclareWarAction(const CDeclareWarAction& other) : CDiplomaticAction(other), m_Attacker(other.m_Attacker)
{
}

int CDeclareWarAction::GetType() const
{
	return KEYWORD_DECLAREWAR;
}

std::unique_ptr<CDiplomaticAction> CDeclareWarAction::Clone() const
{
	std::unique_ptr<CDiplomaticAction> copy(new CDeclareWarAction(*this));
	// The copy's last command date is set to the date of this action.
	copy->SetLastCommandDate(GetDate());
	return copy;
}

void CDeclareWarAction::WriteMembers(CScriptWriter& writer) const
{
	CDiplomaticAction::WriteMembers(writer);
	writer.WriteBool(KEYWORD_ATTACKER, m_Attacker);
}

void CDeclareWarAction::ReadMember(CScriptReader& reader, int keyword)
{
	// Keys other than the attacker flag go to the base class, which wrote its own members first.
	if (keyword == KEYWORD_ATTACKER)
		reader.ReadBool(m_Attacker);
	else
		CDiplomaticAction::ReadMember(reader, keyword);
}

bool CDeclareWarAction::CheckRules() const
{
	if (!HasTwoCountries())
		return false;
	const CCountry* actor = GetActorCountry();
	const CRelation* relation = actor->GetRelation(GetRecipient().GetIndex());
	if (relation == nullptr || relation->GetWar() != nullptr)
		return false;
	// A coalition partner is normally off limits, but a vassal may turn on its overlord even when
	// both are in the same coalition.
	if (actor->IsInCoalitionWith(GetRecipient()) && !(actor->GetOverlordTag() == GetRecipient()))
		return false;
	return !relation->IsCoBelligerent() && !relation->HasTruce();
}

bool CDeclareWarAction::CanSend() const
{
	if (!CDiplomaticAction::CanSend() || !CheckRules())
		return false;
	const CCountry* actor = GetActorCountry();
	const CCountry* recipient = GetRecipientCountry();
	// A country that has an overlord cannot be the recipient here, whoever that overlord is. This
	// holds for the actor's own vassals too.
	if (recipient->GetOverlordTag().IsValid() || actor->GetRuleSet().IsSet(RULE_CAN_NOT_DECLARE_WAR))
		return false;
	if (actor->IsDiplomatEnRoute(GetRecipient().GetIndex()) || GetRecipient().IsRebel())
		return false;
	// An independent actor may choose freely; a vassal may declare war on its own overlord and on
	// nobody else.
	return !actor->GetOverlordTag().IsValid() || actor->GetOverlordTag() == GetRecipient();
}

std::string CDeclareWarAction::GetTooltip() const
{
	// The tests run in a fixed order and the first match is the text shown. A recipient that is
	// both under a truce and in the actor's coalition gives the truce text, for example.
	const CCountry* actor = GetActorCountry();
	const CCountry* recipient = GetRecipientCountry();
	if (actor == nullptr || recipient == nullptr)
		return std::string();
	if (actor->GetRuleSet().IsSet(RULE_CAN_NOT_DECLARE_WAR))
		return actor->GetRuleSet().GetRuleTooltip(RULE_CAN_NOT_DECLARE_WAR);
	std::string text;
	if (GetDiplomatText(text))
		return text;
	// The relation may be null here, so each use of it is guarded.
	const CRelation* relation = actor->GetRelation(GetRecipient().GetIndex());
	const CCountryTag& overlord = actor->GetOverlordTag();
	if (relation != nullptr && relation->HasTruce())
		return Localise("NOWAR_WHEN_TRUCE");
	if (actor->IsInCoalitionWith(GetRecipient()) && !(overlord == GetRecipient()))
		return Localise("NO_WAR_ALLIED");
	if (relation != nullptr && relation->IsCoBelligerent())
		return Localise("NO_WAR_ALLIED_IN_WAR");
	if (GetRecipient().IsRebel())
		return Localise("NO_REBELS");
	if (recipient->GetOverlordTag() == GetActor())
		return Localise("NO_WAR_ON_OUR_VASSALS");
	if (overlord.IsValid() && !(overlord == GetRecipient()))
		return Localise("NO_WAR_ON_OTHERS_AS_VASSAL");
	return Localise("WARDESC");
}

std::string CDeclareWarAction::GetDescription() const
{
	std::string text = Localise1("WARREQDESC", "COUNTRY", GetRecipient().GetName()) + "\n";
	const CCountry* recipient = GetRecipientCountry();
	if (recipient == nullptr)
		return text;
	std::vector<CCountryTag> allies;
	if (recipient->GetOverlordTag().IsValid())
		allies.push_back(recipient->GetOverlordTag());
	// The coalition counts only when it is aimed at the actor; one with another target would not
	// be called by CallCoalition either.
	const CCoalition* coalition = recipient->GetCoalition();
	if (coalition != nullptr && coalition->GetTarget() == GetActor())
	{
		for (const CCountryTag& member : coalition->GetMembers())
		{
			// The overlord may also be a coalition member, so duplicates are dropped.
			if (!VectorContains(allies, member))
				allies.push_back(member);
		}
	}
	// The recipient is among the members of its own coalition and must not be listed as its own
	// ally.
	if (const auto self = std::find(allies.begin(), allies.end(), GetRecipient()); self != allies.end())
		allies.erase(self);
	const std::string alliesText = FormatFlaggedCountryList(allies, GetActor().GetIndex());
	if (!allies.empty() && !alliesText.empty())
		text += Localise1("CW_WARNALLIES", "COUNTRY", alliesText) + " ";
	std::vector<CCountryTag> guarantors;
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		const CRelation* relation = country != nullptr ? recipient->GetRelation(country->GetTag().GetIndex()) : nullptr;
		// A guarantor already named as an ally is left out, so a country appears in one of the two
		// sentences at most.
		if (relation != nullptr && relation->IsGuaranteedBy() && !VectorContains(allies, country->GetTag()))
			guarantors.push_back(country->GetTag());
	}
	const std::string guarantorsText = FormatFlaggedCountryList(guarantors, GetActor().GetIndex());
	if (!guarantors.empty() && !guarantorsText.empty())
		text += Localise1("CW_WARNGUARANTEED", "COUNTRY", guarantorsText) + " ";
	return text;
}

void CDeclareWarAction::Execute()
{
	CCountry* actor = GetActorCountry();
	CCountry* recipient = GetRecipientCountry();
	if (actor == nullptr || recipient == nullptr || GetActor() == GetRecipient())
		return;
	CGameState* state = CGameState::GetInstance();
	// The game state takes ownership of the war; the pointer kept in m_War does not own it.
	CWar* war = state->AddWar(std::make_unique<CWar>(GetActor(), GetRecipient()));
	m_War = war;
	// The second argument tells the sides apart: true for the actor, false for the recipient. Both
	// are entered before anyone is called to arms, so that the calls find the war in place.
	war->AddParticipant(GetActor(), true, true, false);
	war->AddParticipant(GetRecipient(), false, true, false);
	war->SetActionDate(state->GetDate());
	// The name must exist before PostDeclarationNews, which puts it into the message.
	war->GenerateName(false);
	actor->ChangeRelation(GetRecipient(), CFixedPoint(DECLARATION_RELATION_CHANGE));
	// Cleared before EndBonds, which fills the recipient's list; names left from an earlier run
	// would keep those countries from being called.
	m_ActorSideCalled.clear();
	m_RecipientSideCalled.clear();
	EndBonds(*actor, *recipient);
	for (CCountry* country : {actor, recipient})
	{
		country->UpdateWarState();
		country->SetCachedDataDirty();
	}
	// Units that already stand together now meet at once, not at the next daily walk.
	for (CCountry* country : {actor, recipient})
		state->GetCombatManager().RecheckCountry(*country);
	PostDeclarationNews(*war);
	// Read after EndBonds, which has by then ended a vassal bond between the two. An overlord that
	// was already called as guarantor is not called a second time.
	const CCountryTag overlord = recipient->GetOverlordTag();
	if (overlord.IsValid() && !VectorContains(m_RecipientSideCalled, overlord))
	{
		CallToArms(GetRecipient(), overlord, GetActor(), true);
		m_RecipientSideCalled.push_back(overlord);
	}
	// The actor's coalition joins only when the attacker flag is set, while the recipient's
	// coalition is tried in either case.
	if (m_Attacker)
		CallCoalition(GetActor(), GetRecipient(), true);
	CallCoalition(GetRecipient(), GetActor(), true);
	if (state->IsGameRunning())
		state->GetIdler()->RequestRefresh(256, 0);
}

void CDeclareWarAction::CallToArms(const CCountryTag& caller, const CCountryTag& callee, const CCountryTag& versus, bool replace)
{
	CCallAction call(caller, callee, versus, CGameState::GetInstance()->GetDate());
	call.SetReplace(replace);
	call.MakeCommand()->Execute();
}

void CDeclareWarAction::CallCoalition(const CCountryTag& caller, const CCountryTag& target, bool replace)
{
	const CCountry* callerCountry = NCommandFields::FindCountry(caller);
	const CCoalition* coalition = callerCountry != nullptr ? callerCountry->GetCoalition() : nullptr;
	if (coalition == nullptr || !(coalition->GetTarget() == target) || !caller.IsValid())
		return;
	// The loop runs over a copy of the member list, because each call to arms is executed at once
	// and the loop must hold even if the membership changes meanwhile.
	for (const CCountryTag& member : std::vector<CCountryTag>(coalition->GetMembers()))
	{
		if ((caller == GetRecipient() && VectorContains(m_RecipientSideCalled, member)) ||
			(caller == GetActor() && VectorContains(m_ActorSideCalled, member)))
			continue;
		const CCountry* memberCountry = NCommandFields::FindCountry(member);
		const CRelation* relation = memberCountry != nullptr ? memberCountry->GetRelation(target.GetIndex()) : nullptr;
		if (relation == nullptr || relation->HasTruce() || relation->GetWar() != nullptr)
			continue;
		CallToArms(caller, member, target, replace);
	}
}

void CDeclareWarAction::EndBonds(CCountry& actor, CCountry& recipient)
{
	CDiplomacy& diplomacy = CGameState::GetInstance()->GetDiplomacy();
	// Only a coalition shared by both is affected, and it is the actor who leaves it; the
	// recipient stays.
	if (CCoalition* coalition = actor.GetCoalition(); coalition != nullptr && coalition == recipient.GetCoalition())
		coalition->RemoveMember(GetActor());
	CRelation* towards = actor.GetRelation(GetRecipient().GetIndex());
	if (towards->GetGuaranteeAgreement() != nullptr)
		diplomacy.EndAgreement(towards->GetGuaranteeAgreement());
	for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		const CCountryTag& tag = country != nullptr ? country->GetTag() : CCountryTag();
		if (tag.GetIndex() <= 0 || tag == GetActor() || !tag.IsValid() || tag.IsRebel())
			continue;
		const CRelation* bond = recipient.GetRelation(tag.GetIndex());
		// With three vassals under the recipient, the actor loses 100 points with each of the
		// three, on top of the 100 with the recipient taken in Execute. The actor itself was
		// skipped above, so a bond between the two adds no further cost.
		if (bond != nullptr && (bond->IsVassal() || bond->IsOverlord()))
			actor.ChangeRelation(tag, CFixedPoint(DECLARATION_RELATION_CHANGE));
		// Vassals stop here: they have already cost relation points, but they are not called as
		// guarantors.
		if (country->GetOverlordTag().IsValid())
			continue;
		const CRelation* towardsActor = country->GetRelation(GetActor().GetIndex());
		const CRelation* towardsRecipient = country->GetRelation(GetRecipient().GetIndex());
		// A guarantor is called only if it has no vassal agreement with the actor, has not been
		// called yet and is not already at war with the recipient.
		if (bond != nullptr && bond->IsGuaranteedBy() && towardsActor != nullptr && !towardsActor->HasVassalAgreement() &&
			!VectorContains(m_RecipientSideCalled, tag) && towardsRecipient != nullptr && towardsRecipient->GetWar() == nullptr)
		{
			CallToArms(GetRecipient(), tag, GetActor(), true);
			// Recorded so that the later overlord and coalition calls pass this country over.
			m_RecipientSideCalled.push_back(tag);
		}
	}
	if (towards->IsVassal() || towards->IsOverlord())
		diplomacy.EndAgreement(towards->GetVassalAgreement());
	actor.RemoveLoansFrom(GetRecipient().GetIndex());
	recipient.RemoveLoansFrom(GetActor().GetIndex());
	towards->SetMilitaryAccess(false);
	if (CRelation* back = recipient.GetRelation(GetActor().GetIndex()))
		back->SetMilitaryAccess(false);
	for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		if (country == nullptr)
			continue;
		const CCountryTag& overlord = country->GetOverlordTag();
		// For a vassal of the actor the other side is the recipient, and for a vassal of the
		// recipient it is the actor. Other countries give null and are skipped.
		const CCountryTag* other = overlord == GetActor() ? &GetRecipient() : (overlord == GetRecipient() ? &GetActor() : nullptr);
		if (other == nullptr || !overlord.IsValid())
			continue;
		// Access is held per direction, so it is withdrawn on the vassal's relation here and on
		// the other side's relation below.
		if (CRelation* relation = country->GetRelation(other->GetIndex()))
			relation->SetMilitaryAccess(false);
		if (CRelation* relation = other->GetCountry()->GetRelation(country->GetTag().GetIndex()))
			relation->SetMilitaryAccess(false);
	}
}

void CDeclareWarAction::PostDeclarationNews(const CWar& war) const
{
	static const char* const badWords[] = {"MESS_BADWORDS1", "MESS_BADWORDS2", "MESS_BADWORDS3", "MESS_BADWORDS4"};
	CMessageParameterList parameters = MakeNewsParameters("MESSAGE_HEAD_MARS");
	parameters.Add("AGRESSOR", GetActor().GetName());
	parameters.Add("DEFENDER", GetRecipient().GetName());
	parameters.Add("WAR", war.GetName());
	// The phrase follows from the actor's index, not from chance: index 10 gives 10 % 4 = 2, which
	// is MESS_BADWORDS3. The same actor therefore gets the same phrase each time.
	parameters.Add("BADWORD", Localise(badWords[GetActor().GetIndex() % 4]));
	const CCountry* recipient = GetRecipientCountry();
	// A capital of 0 means there is none; the news is then posted without a province.
	CProvince* capital = recipient != nullptr && recipient->GetCapital() != 0
		? CGameState::GetInstance()->FindProvince(recipient->GetCapital())
		: nullptr;
	PostNews(ChooseNewsType(GetOriginal(), GetRecipient(), "WEDECLWAR", "DECLWAR", "DECLWAROTHER"), parameters, capital);
}
