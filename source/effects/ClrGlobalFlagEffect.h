// "clr_global_flag": clears a flag of the whole game.
#pragma once

#include "effects/FlagEffect.h"

class CClrGlobalFlagEffect : public CFlagEffect
{
public:
	void Execute(CScriptScope& scope, int flag) override;
};
