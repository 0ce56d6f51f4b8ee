/*
 * Leaves evaluating and counting to the base class's child helpers and adds the layout of the
 * tooltip block.
 */
#include "triggers/AndTrigger.h"

#include "rules/Localise.h"

bool CAndTrigger::Evaluate(CScriptScope& scope) const
{
	return EvaluateChildren(scope);
}

std::string CAndTrigger::GetTooltip(CScriptScope&, bool, int) const
{
	// The block's text comes from GetBlockTooltip instead.
	return std::string();
}

std::string CAndTrigger::GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const
{
	if (depth == 0)
		return GetChildrenTooltip(scope, negated, 0);
	// At depth 1 the header is indented by 1 and the children are given depth 2.
	return Indent(depth) + Localise("AND_TRIGGER_STARTS") + ":\n" + GetChildrenTooltip(scope, negated, depth + 1);
}

void CAndTrigger::CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const
{
	CountChildren(scope, fulfilled, total);
}
