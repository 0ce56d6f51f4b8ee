// "culture_group_claim": holds when the scope's country has a claim for a province of its culture group that the country named owns, as its
// derived data last found.
#pragma once

#include "triggers/ClaimTrigger.h"

class CCultureGroupClaimTrigger : public CClaimTrigger
{
public:
	CCultureGroupClaimTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
