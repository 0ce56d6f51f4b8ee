// The "not" block: holds when none of the conditions in it holds.
#pragma once

#include "triggers/Trigger.h"

class CNotTrigger : public CTrigger
{
public:
	CNotTrigger() = default;

	// True without children; stops at the first child that holds.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// No header: the children at the block's own depth, read in the inverted sense.
	std::string GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The children wish for the opposite.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;
	// Counts how many of the conditions below fail.
	void CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const override;
};
