// "culture": holds when the people of the scope's province are of the culture.
#pragma once

#include "triggers/CultureValueTrigger.h"

class CCultureTrigger : public CCultureValueTrigger
{
public:
	CCultureTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// Names only a culture written out; for THIS, FROM and the rebels the line is empty.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
