// "owns": holds when the scope's country owns the province of the id.
#pragma once

#include "triggers/Trigger.h"

class COwnsTrigger : public CTrigger
{
public:
	COwnsTrigger() = default;

	// Never for a province the game does not have.
	bool Evaluate(CScriptScope& scope) const override;
	// A province id; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override;
	// The province's name.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The computer player's own country that lacks the province wants to conquer it.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;

private:
	int m_Province = 0;
};
