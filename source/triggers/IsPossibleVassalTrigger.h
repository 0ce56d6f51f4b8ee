// "is_possible_vassal": holds when the scope's country could release the country named as its vassal.
#pragma once

#include "triggers/TagTrigger.h"

class CIsPossibleVassalTrigger : public CTagTrigger
{
public:
	CIsPossibleVassalTrigger() = default;

	// "this" and "from" name no country here.
	bool Evaluate(CScriptScope& scope) const override;
	// The country's name first.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
