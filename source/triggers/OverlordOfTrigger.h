// "overlord_of": holds when the country named has the scope's country as its overlord.
#pragma once

#include "triggers/TagTrigger.h"

class COverlordOfTrigger : public CTagTrigger
{
public:
	COverlordOfTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The computer player's own country wants the country named as its vassal while it is not.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;
};
