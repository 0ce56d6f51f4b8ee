// "set_global_flag": sets a flag of the whole game.
#pragma once

#include "effects/FlagEffect.h"

class CSetGlobalFlagEffect : public CFlagEffect
{
public:
	void Execute(CScriptScope& scope, int flag) override;
};
