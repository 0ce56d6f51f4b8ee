#include "triggers/OrTrigger.h"

#include "rules/Localise.h"

#include <algorithm>

bool COrTrigger::Evaluate(CScriptScope& scope) const
{
	for (const CTrigger* child : GetChildren())
	{
		if (child->Evaluate(scope))
			return true;
	}
	return false;
}

std::string COrTrigger::GetTooltip(CScriptScope&, bool, int) const
{
	return std::string();
}

std::string COrTrigger::GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const
{
	return GetHeaderTooltip(scope, scope, negated, depth, Localise("OR_TRIGGER_STARTS"));
}

void COrTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	if (GetNumChildren() == 0)
		return;
	AddChildrenAIWishes(ai, scope, negated, std::max(weight / GetNumChildren(), 1));
}

void COrTrigger::CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const
{
	++total;
	if (Evaluate(scope))
		++fulfilled;
}
