// "owned_by": holds when the country named owns the scope's province.
#pragma once

#include "triggers/TagTrigger.h"

class COwnedByTrigger : public CTagTrigger
{
public:
	COwnedByTrigger() = default;

	// THIS and the scope's own FROM; outside a province the error is logged and the condition fails.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The computer player named wants to conquer the province it lacks; under a "not", the province another
	// country named holds.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;
};
