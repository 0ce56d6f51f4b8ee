/*
 * Declares war from the scope's country on the country of the value. The value is kept as read and
 * resolved against the scope on each run or description.
 */
#include "effects/WarEffect.h"

#include "country/Country.h"
#include "diplomacy/DeclareWarAction.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "rules/Localise.h"

void CWarEffect::ReadValue(const CToken& value)
{
	m_Tag = ReadCountryValue(value);
}

void CWarEffect::Execute(CScriptScope& scope, int)
{
	const CCountryTag other = GetCountryValue(scope, m_Tag);
	const CCountry* actor = scope.FindCountry();
	// The null tests stand first because the later ones use the actor.
	if (actor == nullptr || other.GetCountry() == nullptr || other.GetIndex() == actor->GetTag().GetIndex() ||
		other.IsRebel() || actor->GetTag().IsRebel() || actor->GetWarWith(other) != nullptr)
		return;
	CDeclareWarAction declaration(actor->GetTag(), other, CGameState::GetInstance()->GetDate());
	declaration.Execute();
}

std::string CWarEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountryTag other = GetCountryValue(scope, m_Tag);
	const CCountry* actor = scope.FindCountry();
	const bool itself = actor != nullptr && other.GetIndex() == actor->GetTag().GetIndex();
	// Testing for the country itself first lets that case through to the text, though Execute
	// declares nothing then.
	if (!itself && (other.IsRebel() || scope.GetCountry().IsRebel() || (actor != nullptr && actor->GetWarWith(other) != nullptr)))
		return std::string();
	return Line(Localise1("WAR_EFFECT", "WHO", "\xA7Y" + other.GetName() + "\xA7W"));
}
