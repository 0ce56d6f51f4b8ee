// "primary_culture": holds when the scope's country's primary culture is the culture.
#pragma once

#include "triggers/CultureValueTrigger.h"

class CPrimaryCultureTrigger : public CCultureValueTrigger
{
public:
	CPrimaryCultureTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// Names the culture Evaluate compares with.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
