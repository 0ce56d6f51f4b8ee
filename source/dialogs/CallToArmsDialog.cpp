/*
 * Builds the text of a call to arms from the wars the actor can call the recipient into. Describe
 * walks the callable enemies twice: first to gather the opposing sides and learn whether the actor
 * attacks or defends, then to add a ground and the warnings for each enemy. The helpers above it
 * only read country, relation and coalition data.
 */
#include "dialogs/CallToArmsDialog.h"

#include <algorithm>
#include <vector>

#include "country/Country.h"
#include "country/CountryListText.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

namespace
{
const CWar* CallersWarWith(const CCountry& actor, const CCountryTag& enemy)
{
	const CRelation* relation = actor.GetRelation(enemy.GetIndex());
	return relation != nullptr ? relation->GetWar() : nullptr;
}

bool CallListsCountry(const std::vector<CCountryTag>& tags, const CCountryTag& tag)
{
	return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Why the actor may call the player into a war it defends; empty without a ground.
std::string CallDefenceReason(const CCountry& actor, const CCountryTag& recipient)
{
	// The grounds are tested in order and the first that holds wins: a recipient that is both
	// coalition partner and overlord yields only WCRD_DEF.
	const CRelation* relation = actor.GetRelation(recipient.GetIndex());
	if (actor.IsInCoalitionWith(recipient))
		return Localise("WCRD_DEF");
	if (relation != nullptr && relation->IsOverlord())
		return Localise("WCRD_VAS");
	if (relation != nullptr && relation->IsGuaranteedBy())
		return Localise("WCRD_GUA");
	return std::string();
}

// The enemy's partners against the actor: the other members of its coalition against the actor, then its overlord.
std::vector<CCountryTag> CallEnemyAllies(const CCountryTag& enemy, const CCountryTag& actor)
{
	std::vector<CCountryTag> allies;
	const CCountry* country = enemy.GetCountry();
	const CCoalition* coalition = country->GetCoalition();
	// A coalition counts only when it is aimed at the actor; one against a third country adds no
	// members here.
	if (coalition != nullptr && coalition->GetTarget() == actor)
		for (const CCountryTag& member : coalition->GetMembers())
			if (!(member == enemy))
				allies.push_back(member);
	if (country->GetOverlordTag().IsValid())
		allies.push_back(country->GetOverlordTag());
	return allies;
}

// The warnings of the enemy's allies and, for an attacking call, of its guarantors not named yet.
std::string CallEnemyWarnings(const CCountryTag& enemy, const CCountryTag& actor, const CCountryTag& recipient,
	bool asAttacker)
{
	std::string text;
	std::vector<CCountryTag> allies = CallEnemyAllies(enemy, actor);
	// The ally line is formatted before the loop below adds guarantors to the same list; formatted
	// later, it would name them as allies too.
	const std::string allyList = FormatFlaggedCountryList(allies, recipient.GetIndex());
	if (!allyList.empty())
		text += "\n" + Localise2("CW_WARNALLIES2", "ENEMY", enemy.GetName(), "COUNTRY", allyList);
	if (!asAttacker)
		return text;
	std::vector<CCountryTag> guarantors;
	// Each accepted guarantor also joins the allies, so it is named once. With allies A and B and
	// guarantors B, C and C, only one C remains.
	for (const CCountryTag& guarantor : enemy.GetCountry()->GetGuarantors())
		if (!CallListsCountry(allies, guarantor))
		{
			guarantors.push_back(guarantor);
			allies.push_back(guarantor);
		}
	const std::string guarantorList = FormatFlaggedCountryList(guarantors, recipient.GetIndex());
	if (!guarantorList.empty())
		text += "\n" + Localise2("CW_WARNGUARANTEED2", "COUNTRY", guarantorList, "ENEMY", enemy.GetName());
	return text;
}
}

CCallToArmsDialog::CCallToArmsDialog(CViewContext& context, const CDiplomaticAction& action)
	: CDiplomaticRequestDialog(context, action, "DefaultDialog", RULE_PLAIN)
{
	// The lambda holds the action by reference, so it may run only while that action lives.
	Fill("Atempted to open annexation proposal screen when not actually a proposal", [&action] { return Describe(action); });
}

std::string CCallToArmsDialog::Describe(const CDiplomaticAction& action)
{
	const CCountryTag& actorTag = action.GetActor();
	const CCountryTag& recipient = action.GetRecipient();
	const CCountry& actor = *actorTag.GetCountry();
	const std::vector<CCountryTag> callable = GetCallableWars(actorTag, recipient, CCountryTag());
	std::vector<CCountryTag> enemies;
	// Turns false as soon as one callable war has the actor among its defenders, and then holds
	// for each enemy in the second loop.
	bool asAttacker = true;
	for (const CCountryTag& enemy : callable)
	{
		const CWar* war = CallersWarWith(actor, enemy);
		if (war == nullptr)
			continue;
		// The whole opposing side is listed, not just the callable enemy: if the actor attacks X
		// and Y defends beside X, both are named.
		if (CWar::IsOnSide(war->GetAttackers(), actorTag))
			enemies.insert(enemies.end(), war->GetDefenders().begin(), war->GetDefenders().end());
		else if (CWar::IsOnSide(war->GetDefenders(), actorTag))
		{
			enemies.insert(enemies.end(), war->GetAttackers().begin(), war->GetAttackers().end());
			asAttacker = false;
		}
	}
	std::string text = Localise2Mixed("CALLREQDESC", "LIST", FormatFlaggedCountryList(enemies, -1), "COUNTRY",
		CTextObject(actorTag.GetName()));
	for (const CCountryTag& enemy : callable)
	{
		text += asAttacker ? Localise("WCRD_ATT") : CallDefenceReason(actor, recipient);
		text += CallEnemyWarnings(enemy, actorTag, recipient, asAttacker);
	}
	return text;
}
