/*
 * Stores the value under the variable's name in whatever FindTarget picks, if anything.
 */
#include "effects/SetVariableEffect.h"

#include "rules/Variables.h"

void CSetVariableEffect::Execute(CScriptScope& scope, int)
{
	if (CVariables* variables = FindTarget(scope))
		variables->SetVariable(GetName(), GetValue());
}
