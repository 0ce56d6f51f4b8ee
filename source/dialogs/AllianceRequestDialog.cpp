/*
 * Composes the text of a coalition request, whichever side leads. The constructor gives Fill a
 * callback that runs Describe. Describe settles who leads and who joins, finds the enemy and the
 * joiner's cost, and words the request from those.
 */
#include "dialogs/AllianceRequestDialog.h"

#include "core/FixedPoint.h"
#include "country/Country.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/DiplomaticAction.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

CAllianceRequestDialog::CAllianceRequestDialog(CViewContext& context, const CDiplomaticAction& action)
	: CDiplomaticRequestDialog(context, action, "DefaultDialog", RULE_COALITION)
{
	// The callback holds the action by reference, so the action must still exist whenever it runs.
	Fill("Atempted to alliance proposal screen when not actually a proposal", [&action] { return Describe(action); });
}

std::string CAllianceRequestDialog::Describe(const CDiplomaticAction& action)
{
	const CCountryTag& actor = action.GetActor();
	const CCountryTag& recipient = action.GetRecipient();
	// When the recipient does not lead a coalition, the actor counts as leader, even if it has
	// none yet.
	const bool recipientLeads = recipient.GetCountry()->IsCoalitionLeader();
	const CCountry& leader = *(recipientLeads ? recipient : actor).GetCountry();
	const CCountry& joiner = *(recipientLeads ? actor : recipient).GetCountry();
	const CCoalition* coalition = leader.GetCoalition();
	// Without a coalition there is no stored target, so one is worked out from the would-be
	// leader.
	const CCountryTag enemy = coalition != nullptr ? coalition->GetTarget() : CCoalition::FindCoalitionTarget(leader);
	const std::string money = FixedPointToDisplayString(CCoalition::GetCoalitionMemberCost(joiner), 2);
	std::string text;
	if (recipientLeads)
		text = Localise2("COALITIONJOINREQDESC", "ACTOR", actor.GetName(), "ENEMY", enemy.GetName()) + "\n" +
			Localise1("COALITION_SUBSIDY_WE_PAY_THEM", "MONEY", money);
	else
		text = Localise2("COALITIONREQDESC", "ACTOR", actor.GetName(), "ENEMY", enemy.GetName()) + "\n" +
			Localise2("COALITION_SUBSIDY_THEY_PAY_US", "WHO", leader.GetTag().GetName(), "MONEY", money);
	// The subsidy lines may name the two countries as well.
	CTextObject whole(text);
	whole.AddVariable("ACTOR", actor.GetName());
	whole.AddVariable("ENEMY", enemy.GetName());
	text = LocaliseText(whole);
	// The same null that chose the computed enemy means that accepting founds the coalition.
	if (coalition == nullptr)
		text += "\n" + Localise("COALITION_WILL_BE_CREATED");
	return text;
}
