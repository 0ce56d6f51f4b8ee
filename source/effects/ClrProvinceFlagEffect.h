// "clr_province_flag": clears a flag of the scope's province.
#pragma once

#include "effects/FlagEffect.h"

class CClrProvinceFlagEffect : public CFlagEffect
{
public:
	void Execute(CScriptScope& scope, int flag) override;
};
