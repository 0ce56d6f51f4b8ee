// "clr_country_flag": clears a flag of the scope's country.
#pragma once

#include "effects/FlagEffect.h"

class CClrCountryFlagEffect : public CFlagEffect
{
public:
	void Execute(CScriptScope& scope, int flag) override;
};
