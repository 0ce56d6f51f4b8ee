/*
 * Makes the target a vassal of the scope's country. Execute first ends the old bonds that would
 * clash with the new one, and only then registers and applies the agreement.
 */
#include "effects/VassalizeEffect.h"

#include "country/Country.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/Relation.h"
#include "diplomacy/VassalAgreement.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "rules/Localise.h"

namespace
{
// Ends the vassal bond in which the vassal serves an overlord, when it has one.
void EndOverlordship(CDiplomacy& diplomacy, const CCountry& vassal)
{
	const CCountryTag& overlord = vassal.GetOverlordTag();
	// The relation is asked for only with a valid overlord tag, and its agreement is ended only if
	// the relation is marked as the overlord's.
	const CRelation* relation = overlord.IsValid() ? vassal.GetRelation(overlord.GetIndex()) : nullptr;
	if (relation != nullptr && relation->IsOverlord())
		diplomacy.EndAgreement(relation->GetVassalAgreement());
}
}

void CVassalizeEffect::Execute(CScriptScope& scope, int)
{
	const CCountryTag other = GetTargetCountry(scope);
	CCountry* country = scope.FindCountry();
	CCountry* vassal = other.GetCountry();
	if (country == nullptr || vassal == nullptr || vassal == country || other.IsRebel())
		return;
	CGameState* state = CGameState::GetInstance();
	CDiplomacy& diplomacy = state->GetDiplomacy();
	EndOverlordship(diplomacy, *vassal);
	// An overlord cannot serve its own vassal.
	if (country->GetOverlordTag().GetIndex() == other.GetIndex())
		EndOverlordship(diplomacy, *country);
	// Init fills in both sides and the date before diplomacy gets the agreement; Apply comes last,
	// once it is registered. Nothing here deletes it.
	auto* agreement = new CVassalAgreement();
	agreement->Init(country->GetTag(), other, state->GetDate());
	diplomacy.AddAgreement(agreement, true);
	agreement->Apply();
}

std::string CVassalizeEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountryTag other = GetTargetCountry(scope);
	if (other.GetIndex() == scope.GetCountry().GetIndex())
		return std::string();
	return Line(Localise1("VASSALIZE", "WHO", other.GetName()));
}
