/*
 * Builds the event's scope from the seed, not as a copy, so the province and FROM are carried over
 * but the country is not.
 */
#include "effects/ProvinceEventEffect.h"

#include "effects/ScriptScope.h"

CScriptScope CProvinceEventEffect::MakeEventScope(const CScriptScope& scope, int seed) const
{
	CScriptScope eventScope(seed);
	eventScope.SetProvinceId(scope.GetProvinceId());
	SetFrom(eventScope, scope);
	return eventScope;
}
