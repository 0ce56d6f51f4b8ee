/*
 * Lets a coalition member enter a partner's war against the coalition's target. GetTarget reads
 * the target from the actor's coalition, FindWar looks for the recipient's war with it, and
 * FindTruces lists the enemies in that war whom a truce shields from the actor. CheckRules,
 * Execute and the tooltip look the war up afresh each time, so no war pointer is kept in the
 * action.
 */
#include "diplomacy/JoinWarAction.h"

#include "country/Country.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "rules/Localise.h"
#include "script/Keywords.h"


CJoinWarAction::CJoinWarAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date)
	: CDiplomaticAction(actor, recipient, date)
{
}

int CJoinWarAction::GetType() const
{
	return KEYWORD_JOIN_WAR_ACTION;
}

std::unique_ptr<CDiplomaticAction> CJoinWarAction::Clone() const
{
	std::unique_ptr<CDiplomaticAction> copy(new CJoinWarAction(*this));
	copy->SetLastCommandDate(GetDate());
	return copy;
}

CCountryTag CJoinWarAction::GetTarget() const
{
	const CCountry* actor = GetActorCountry();
	const CCoalition* coalition = actor != nullptr ? actor->GetCoalition() : nullptr;
	// Without a coalition the tag is a default one, which FindWar must test with IsValid before
	// using its index.
	return coalition != nullptr ? coalition->GetTarget() : CCountryTag();
}

CWar* CJoinWarAction::FindWar() const
{
	const CCountry* recipient = GetRecipientCountry();
	const CCountryTag target = GetTarget();
	const CRelation* relation = recipient != nullptr && target.IsValid() ? recipient->GetRelation(target.GetIndex()) : nullptr;
	return relation != nullptr ? relation->GetWar() : nullptr;
}

std::vector<CCountryTag> CJoinWarAction::FindTruces(const CWar& war) const
{
	std::vector<CCountryTag> truces;
	// The actor is used below without a null test, so callers have to pass HasTwoCountries first.
	const CCountry* actor = GetActorCountry();
	// Picks the side opposite the recipient: if it attacks, the defenders are searched, otherwise
	// the attackers.
	for (const CCountryTag& enemy : war.IsAttacker(GetRecipient()) ? war.GetDefenders() : war.GetAttackers())
	{
		const CRelation* relation = actor->GetRelation(enemy.GetIndex());
		if (relation != nullptr && relation->HasTruce())
			truces.push_back(enemy);
	}
	return truces;
}

bool CJoinWarAction::CheckRules() const
{
	if (!HasTwoCountries() || !GetActorCountry()->IsInCoalitionWith(GetRecipient()))
		return false;
	const CWar* war = FindWar();
	// The null test must stay first, since the two checks after it dereference the war.
	return war != nullptr && !war->IsParticipant(GetActor()) && FindTruces(*war).empty();
}

bool CJoinWarAction::CanSend() const
{
	return CDiplomaticAction::CanSend() && CheckRules();
}

void CJoinWarAction::Execute()
{
	// The action works only while its answer is still pending; with any other answer Execute
	// leaves the war alone.
	CWar* war = HasTwoCountries() ? FindWar() : nullptr;
	if (war == nullptr || GetAnswer() != ANSWER_PENDING)
		return;
	war->AddParticipant(GetActor(), war->IsAttacker(GetRecipient()), true, GetActorCountry()->IsCoalitionLeader());
}

std::string CJoinWarAction::GetTooltip() const
{
	std::string text;
	if (GetDiplomatText(text))
		return text;
	const CWar* war = HasTwoCountries() ? FindWar() : nullptr;
	const std::vector<CCountryTag> truces = war != nullptr ? FindTruces(*war) : std::vector<CCountryTag>();
	if (!truces.empty())
	{
		std::string names;
		for (const CCountryTag& enemy : truces)
			names += (names.empty() ? "" : ", ") + enemy.GetName();
		return Localise1("JOIN_WAR_TRUCE", "LIST", names);
	}
	return Localise2("JOIN_WAR_TIP", "MEMBER", GetRecipient().GetName(), "TARGET", GetTarget().GetName());
}

std::string CJoinWarAction::GetDescription() const
{
	return Localise2("JOIN_WAR_DESC", "MEMBER", GetRecipient().GetName(), "TARGET", GetTarget().GetName());
}
