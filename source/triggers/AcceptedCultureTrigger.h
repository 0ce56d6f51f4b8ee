// "accepted_culture": holds when the scope's country lists the culture among its accepted cultures; its
// primary culture counts only when listed there too.
#pragma once

#include "triggers/CultureValueTrigger.h"

class CAcceptedCultureTrigger : public CCultureValueTrigger
{
public:
	CAcceptedCultureTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// THIS and FROM show their countries' primary cultures.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
