// "border_friction_claim": holds when the scope's country has a claim for border friction with the country named, as its
// derived data last found.
#pragma once

#include "triggers/ClaimTrigger.h"

class CBorderFrictionClaimTrigger : public CClaimTrigger
{
public:
	CBorderFrictionClaimTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
