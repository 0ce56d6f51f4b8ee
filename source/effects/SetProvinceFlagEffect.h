// "set_province_flag": sets a flag of the scope's province.
#pragma once

#include "effects/FlagEffect.h"

class CSetProvinceFlagEffect : public CFlagEffect
{
public:
	void Execute(CScriptScope& scope, int flag) override;
};
