// "has_ruler": holds when the ruler of the scope's country has exactly the name, letter case included.
#pragma once

#include "triggers/StringTrigger.h"

class CHasRulerTrigger : public CStringTrigger
{
public:
	CHasRulerTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
