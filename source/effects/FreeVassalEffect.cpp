/*
 * Finds the relation the first country has with the second and ends its vassal agreement; the text
 * names the second country without checking that the bond exists.
 */
#include "effects/FreeVassalEffect.h"

#include "country/Country.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/Relation.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "rules/Localise.h"

void CFreeVassalEffect::Execute(CScriptScope& scope, int)
{
	const auto [us, them] = GetCountryPair(scope);
	CCountry* overlord = us.IsValid() && them.IsValid() ? us.GetCountry() : nullptr;
	// An invalid tag or a missing relation comes out as null here, and then nothing is ended.
	const CRelation* relation = overlord != nullptr ? overlord->GetRelation(them.GetIndex()) : nullptr;
	if (relation != nullptr && relation->IsVassal())
		CGameState::GetInstance()->GetDiplomacy().EndAgreement(relation->GetVassalAgreement());
}

std::string CFreeVassalEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return Line(Localise1("RELEASE_OUR_VASSAL", "THEM", GetCountryPair(scope).second.GetName()));
}
