/*
 * Sets the effect's flag in the flags that CountryFlags gives for the scope.
 */
#include "effects/SetCountryFlagEffect.h"

#include "rules/Flags.h"

void CSetCountryFlagEffect::Execute(CScriptScope& scope, int)
{
	SetIn(CountryFlags(scope));
}
