// The "or" block: holds when some condition in it holds.
#pragma once

#include "triggers/Trigger.h"

class COrTrigger : public CTrigger
{
public:
	COrTrigger() = default;

	// False without children; stops at the first child that holds.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// A header line with the block's own star at the top, then the children one level deeper.
	std::string GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The weight is shared among the children, at least 1 each.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;
	// One condition, fulfilled when some child holds.
	void CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const override;
};
