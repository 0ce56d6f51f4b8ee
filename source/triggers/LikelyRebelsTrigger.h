// "likely_rebels": holds when the rebels the scope's province would raise are of the type named. The game keeps
// no rebel types yet, so the name finds none: the condition never holds and shows no line.
#pragma once

#include "triggers/StringTrigger.h"

class CLikelyRebelsTrigger : public CStringTrigger
{
public:
	CLikelyRebelsTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
