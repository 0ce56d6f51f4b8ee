// "war_with": holds when the scope's country is at war with the country named; every country is at war with
// the rebels, none with itself.
#pragma once

#include "triggers/TagTrigger.h"

class CWarWithTrigger : public CTagTrigger
{
public:
	CWarWithTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// When the scope's country or the other is the computer player's own, it antagonises the one that is not.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;
};
