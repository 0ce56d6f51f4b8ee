// "previous_owner": holds when the country named owned the scope's province before its present owner.
// The province's history names it: the second owner met from the newest entry back.
#pragma once

#include "triggers/TagTrigger.h"

class CPreviousOwnerTrigger : public CTagTrigger
{
public:
	CPreviousOwnerTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
