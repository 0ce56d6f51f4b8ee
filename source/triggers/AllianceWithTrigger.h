// "alliance_with": holds when the country named belongs to the coalition of the scope's country, which is
// then its own ally too.
#pragma once

#include "triggers/TagTrigger.h"

class CAllianceWithTrigger : public CTagTrigger
{
public:
	CAllianceWithTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// When the scope's country or the other is the computer player's own, it befriends the one that is not,
	// and stops antagonising it; under a "not" the other way round.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;
};
