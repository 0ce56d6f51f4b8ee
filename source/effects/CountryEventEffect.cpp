/*
 * Fires an event in a scope of its own, built from the country of the calling scope and the
 * country and province of its root. Execute and GetText build that scope the same way, so the
 * tooltip's title is worded for the same country and FROM as the event. An id that names no event
 * fires nothing.
 */
#include "effects/CountryEventEffect.h"

#include "effects/Event.h"
#include "effects/EventManager.h"
#include "effects/EventText.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

void CCountryEventEffect::SetFrom(CScriptScope& eventScope, const CScriptScope& scope)
{
	eventScope.SetFromCountry(scope.GetRoot().GetCountry());
	eventScope.SetFromProvince(scope.GetRoot().GetProvinceId());
}

CScriptScope CCountryEventEffect::MakeEventScope(const CScriptScope& scope, int seed) const
{
	CScriptScope eventScope(seed);
	eventScope.SetCountry(scope.GetCountry());
	SetFrom(eventScope, scope);
	return eventScope;
}

void CCountryEventEffect::Execute(CScriptScope& scope, int)
{
	// Drawn before the event is looked up, so the generator moves on by one draw even when the id
	// names no event.
	const int seed = scope.GetRandom().GetNext();
	CScriptScope eventScope = MakeEventScope(scope, seed);
	eventScope.MakeRoot();
	if (CEvent* event = CEvent::Find(m_Value))
		CEventManager::GetInstance()->FireEvent(*event, eventScope);
}

std::string CCountryEventEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	// A fixed seed of 0, because a draw here would advance the generator and change what a later
	// Execute gets.
	CScriptScope eventScope = MakeEventScope(scope, 0);
	eventScope.MakeRoot();
	CTextObject text("SPAWN_EVENT");
	if (const CEvent* event = CEvent::Find(m_Value))
		text.AddVariable("WHICH", ReplaceEventTextVariables(event->GetTitle(), eventScope, CCountryTag()));
	return Line(LocaliseText(text));
}
