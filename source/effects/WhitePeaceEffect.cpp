/*
 * Ends the war between the pair's two countries by executing a peace request that is already
 * accepted and carries an empty offer. GetText names the second country whether or not there is a
 * war.
 */
#include "effects/WhitePeaceEffect.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "diplomacy/RequestPeaceAction.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "rules/Localise.h"

void CWhitePeaceEffect::Execute(CScriptScope& scope, int)
{
	const auto [us, them] = GetCountryPair(scope);
	// Both tags must be valid before either is used for a lookup; any gap leaves the relation null
	// and ends the run.
	const CCountry* actor = us.IsValid() && them.IsValid() ? us.GetCountry() : nullptr;
	const CRelation* relation = actor != nullptr ? actor->GetRelation(them.GetIndex()) : nullptr;
	if (relation == nullptr || relation->GetWar() == nullptr)
		return;
	// The script already runs on every machine: the request is answered here and applied at once.
	CRequestPeaceAction peace(us, them, CPeaceOffer(), CGameState::GetInstance()->GetDate());
	peace.SetAnswer(CDiplomaticAction::ANSWER_ACCEPTED);
	peace.Execute();
}

std::string CWhitePeaceEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return Line(Localise1("PEACE_EFFECT", "THEM", GetCountryPair(scope).second.GetName()));
}
