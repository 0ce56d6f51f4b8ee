// "change_variable": the value is added to the variable of the scope's province (else country); a variable
// never set counts from 0.
#pragma once

#include "effects/VariableEffect.h"

class CChangeVariableEffect : public CVariableEffect
{
public:
	void Execute(CScriptScope& scope, int flag) override;
};
