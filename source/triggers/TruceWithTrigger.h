// "truce_with": holds while the scope's country is at peace with the country named and the truce after their
// last war has not ended.
#pragma once

#include "triggers/TagTrigger.h"

class CTruceWithTrigger : public CTagTrigger
{
public:
	CTruceWithTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
