/*
 * Hands the province's flags to ClearIn, or does nothing when ProvinceFlags finds none.
 */
#include "effects/ClrProvinceFlagEffect.h"

#include "rules/Flags.h"

void CClrProvinceFlagEffect::Execute(CScriptScope& scope, int)
{
	if (CFlags* flags = ProvinceFlags(scope))
		ClearIn(*flags);
}
