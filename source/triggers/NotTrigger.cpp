/*
 * Inverts its children as a group: one child that holds fails the block. Tooltips and wishes flip
 * the sense passed down, so a "not" within a "not" restores it.
 */
#include "triggers/NotTrigger.h"

bool CNotTrigger::Evaluate(CScriptScope& scope) const
{
	for (const CTrigger* child : GetChildren())
	{
		if (child->Evaluate(scope))
			return false;
	}
	return true;
}

std::string CNotTrigger::GetTooltip(CScriptScope&, bool, int) const
{
	return std::string();
}

std::string CNotTrigger::GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const
{
	return GetChildrenTooltip(scope, !negated, depth);
}

void CNotTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	AddChildrenAIWishes(ai, scope, !negated, weight);
}

void CNotTrigger::CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const
{
	// Separate counters keep the caller's running sums out of the subtraction: with 1 of 3
	// children holding, 2 are added to fulfilled and 3 to total.
	int childrenFulfilled = 0;
	int childrenTotal = 0;
	CountChildren(scope, childrenFulfilled, childrenTotal);
	fulfilled += childrenTotal - childrenFulfilled;
	total += childrenTotal;
}
