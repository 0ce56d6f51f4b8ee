/*
 * Hands the flags CountryFlags finds for the scope to the base's ClearIn.
 */
#include "effects/ClrCountryFlagEffect.h"

#include "rules/Flags.h"

void CClrCountryFlagEffect::Execute(CScriptScope& scope, int)
{
	ClearIn(CountryFlags(scope));
}
