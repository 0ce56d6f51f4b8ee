// "set_variable": the variable of the scope's province (else country) takes the value.
#pragma once

#include "effects/VariableEffect.h"

class CSetVariableEffect : public CVariableEffect
{
public:
	void Execute(CScriptScope& scope, int flag) override;
};
