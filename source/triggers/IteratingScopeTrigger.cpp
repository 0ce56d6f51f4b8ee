/*
 * Runs a block of child conditions against a set of candidates that derived classes supply.
 * Evaluation and wishes each walk a private copy of the scope through those candidates, while
 * tooltips and counting use the caller's scope without a walk.
 */
#include "triggers/IteratingScopeTrigger.h"

#include "rules/Localise.h"

bool CIteratingScopeTrigger::Evaluate(CScriptScope& scope) const
{
	// The walk moves this copy, so conditions after the block still see the scope they were given.
	CScriptScope copy(scope);
	return VisitCandidates(scope, copy, [this](CScriptScope& candidate) { return EvaluateChildren(candidate); });
}

std::string CIteratingScopeTrigger::GetTooltip(CScriptScope&, bool, int) const
{
	return std::string();
}

std::string CIteratingScopeTrigger::GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const
{
	return GetHeaderTooltip(scope, scope, negated, depth, GetLabel(scope));
}

void CIteratingScopeTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	CScriptScope copy(scope);
	VisitWishCandidates(scope, copy, [&](CScriptScope& candidate) {
		AddChildrenAIWishes(ai, candidate, negated, weight);
		// False keeps the walk going, so the wishes reach every candidate visited and not just the
		// first.
		return false;
	});
}

void CIteratingScopeTrigger::CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const
{
	CountChildren(scope, fulfilled, total);
}

// An empty list gives false. When a visit ends the walk, the copy stays on that province.
bool CIteratingScopeTrigger::VisitProvinces(const std::vector<int>& provinces, CScriptScope& copy, const Visit& visit)
{
	for (int province : provinces)
	{
		copy.SetProvinceId(province);
		if (visit(copy))
			return true;
	}
	return false;
}

std::string CIteratingScopeTrigger::GetProvinceListLabel(const CScriptScope& scope)
{
	return Localise("ANY_PROVINCE_STARTS") + " (" + scope.GetCountry().GetName() + ")";
}
