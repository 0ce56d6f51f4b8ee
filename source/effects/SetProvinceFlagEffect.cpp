/*
 * Sets the effect's flag on the scope's province, or nothing when ProvinceFlags gives null.
 */
#include "effects/SetProvinceFlagEffect.h"

#include "rules/Flags.h"

void CSetProvinceFlagEffect::Execute(CScriptScope& scope, int)
{
	if (CFlags* flags = ProvinceFlags(scope))
		SetIn(*flags);
}
