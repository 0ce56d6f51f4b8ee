/*
 * Reads the variable, adds the value and writes the sum back; when FindTarget gives no variables,
 * nothing happens.
 */
#include "effects/ChangeVariableEffect.h"

#include "rules/Variables.h"

void CChangeVariableEffect::Execute(CScriptScope& scope, int)
{
	if (CVariables* variables = FindTarget(scope))
		variables->SetVariable(GetName(), variables->GetVariable(GetName()) + GetValue());
}
