// "core_claim": holds when the scope's country has a claim for a core on a province the country named owns, as its
// derived data last found.
#pragma once

#include "triggers/ClaimTrigger.h"

class CCoreClaimTrigger : public CClaimTrigger
{
public:
	CCoreClaimTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
