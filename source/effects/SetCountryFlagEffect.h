// "set_country_flag": sets a flag of the scope's country.
#pragma once

#include "effects/FlagEffect.h"

class CSetCountryFlagEffect : public CFlagEffect
{
public:
	void Execute(CScriptScope& scope, int flag) override;
};
