// "temp_claim": in a province scope, holds when the country named has a temporary claim on the province; in a
// country scope, when the scope's country has one on a province the country named owns.
#pragma once

#include "triggers/ClaimTrigger.h"

class CTempClaimTrigger : public CClaimTrigger
{
public:
	CTempClaimTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// The country's name and the province's; nothing in a scope without a province.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
