// "warsubsidy": holds when the scope's country pays war subsidies to the country named. Relations keep no
// subsidy agreements yet, so no country pays any.
#pragma once

#include "triggers/TagTrigger.h"

class CWarSubsidyTrigger : public CTagTrigger
{
public:
	CWarSubsidyTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
