// "is_rival": holds when the scope's country's computer memory counts the country named among its rivals,
// whoever leads the country.
#pragma once

#include "triggers/TagTrigger.h"

class CIsRivalTrigger : public CTagTrigger
{
public:
	CIsRivalTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	bool ReadsComputerMemory() const override { return true; }
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
