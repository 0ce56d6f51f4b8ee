// "is_threat": holds when the scope's country's computer memory counts the country named as a threat,
// whoever leads the country.
#pragma once

#include "triggers/TagTrigger.h"

class CIsThreatTrigger : public CTagTrigger
{
public:
	CIsThreatTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	bool ReadsComputerMemory() const override { return true; }
	// The country's name between the two keys of the sense.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
