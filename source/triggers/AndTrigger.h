// The "and" block, and the condition block that decisions, events, modifiers and buildings embed: holds when
// every condition in it holds.
#pragma once

#include "triggers/Trigger.h"

class CAndTrigger : public CTrigger
{
public:
	CAndTrigger() = default;

	// True without children; stops at the first child that fails.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// At the top only the children's lines; deeper a header line first.
	std::string GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The sum of the children's counts.
	void CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const override;
};
