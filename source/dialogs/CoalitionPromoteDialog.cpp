/*
 * Builds the offer of a coalition's lead to the recipient. The constructor finds the enemy first,
 * since the description needs one, then sets the texts and lets the window grow to fit them.
 * Describe joins the proposal with its cost, a warning about the recipient's present coalition,
 * and a note when a coalition has yet to be created.
 */
#include "dialogs/CoalitionPromoteDialog.h"

#include "country/Country.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/DiplomaticAction.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

namespace
{
std::string PromotionColoured(CFixedPoint value)
{
	return FormatValueColoured(value, 2, false);
}

// What the members of the actor's coalition, but the recipient, cost its leader; the actor's own cost outside one.
CFixedPoint PromotionCost(const CCountry& actor, const CCountryTag& recipient)
{
	// The recipient is left out because the figure is what the others would cost it as leader:
	// with members A, B and recipient R, the sum is A's cost plus B's.
	const CCoalition* coalition = actor.GetCoalition();
	if (coalition == nullptr)
		return CCoalition::GetCoalitionMemberCost(actor);
	CFixedPoint cost;
	for (const CCountryTag& member : coalition->GetMembers())
		if (!(member == recipient) && member.GetCountry() != nullptr)
			cost += CCoalition::GetCoalitionMemberCost(*member.GetCountry());
	return cost;
}

// The warning of what the recipient's present coalition costs it to give up; empty outside one.
std::string PromotionLeavingWarning(const CCountry& recipient)
{
	const CCoalition* coalition = recipient.GetCoalition();
	if (coalition == nullptr)
		return std::string();
	const CFixedPoint breakCost(NDiplomacy::ALLIANCE_BREAK_RELATION_COST);
	// A plain member sees a zero prestige figure and its leader's name; only a leader goes on to
	// the count below.
	if (!recipient.IsCoalitionLeader())
		return "\n" + Localise3("COALITION_PROMOTE_LEAVE_WARNING", "PRESTIGE", PromotionColoured(CFixedPoint()), "RELATION",
			PromotionColoured(breakCost), "CURRENT_LEADER", coalition->GetLeader().GetName());
	CFixedPoint prestige;
	for (const CCountryTag& member : coalition->GetMembers())
	{
		const CCountry* country = member.GetCountry();
		// The leader itself and members under an overlord add nothing. Of four members, one of
		// them a vassal, two count, so the prestige figure is twice the break cost.
		if (!(member == recipient.GetTag()) && country != nullptr && !country->GetOverlordTag().IsValid())
			prestige += breakCost;
	}
	return "\n" + Localise2("COALITION_PROMOTE_DISBAND_WARNING", "PRESTIGE", PromotionColoured(prestige), "RELATION",
		PromotionColoured(breakCost));
}
}

CCoalitionPromoteDialog::CCoalitionPromoteDialog(CViewContext& context, const CDiplomaticAction& action)
	: CDiplomaticRequestDialog(context, action, "DefaultDialog", RULE_RULES)
{
	if (IsOpenRequest(nullptr))
	{
		SetRequestShields(false, false);
		const CCountryTag enemy = FindEnemy(action);
		if (!enemy.IsValid())
			return;
		SetRequestTexts(Describe(action, enemy));
	}
	// Comes after the texts are set, because the growth is taken from the text's height.
	GrowForText(GetTextHeight(), GROWTH_LIMIT);
}

CCountryTag CCoalitionPromoteDialog::FindEnemy(const CDiplomaticAction& action)
{
	const CCountry& actor = *action.GetActor().GetCountry();
	const CCoalition* coalition = actor.GetCoalition();
	return coalition != nullptr ? coalition->GetTarget() : CCoalition::FindCoalitionTarget(actor);
}

std::string CCoalitionPromoteDialog::Describe(const CDiplomaticAction& action, const CCountryTag& enemy)
{
	const CCountry& actor = *action.GetActor().GetCountry();
	const CCountry& recipient = *action.GetRecipient().GetCountry();
	std::string text = Localise3("COALITION_PROMOTE_PROPOSAL", "ACTOR", actor.GetTag().GetName(), "ENEMY",
		enemy.GetName(), "COST", PromotionColoured(PromotionCost(actor, recipient.GetTag())));
	// Partners in the same coalition leave nothing and found nothing, so the proposal alone is the
	// whole text.
	if (actor.IsInCoalitionWith(recipient.GetTag()))
		return text;
	text += PromotionLeavingWarning(recipient);
	if (actor.GetCoalition() == nullptr)
		text += "\n" + Localise("COALITION_WILL_BE_CREATED");
	return text;
}
