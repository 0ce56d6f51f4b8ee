// "capital": holds when the scope's country has its capital in the province of the id.
#pragma once

#include "triggers/Trigger.h"

class CCapitalTrigger : public CTrigger
{
public:
	CCapitalTrigger() = default;

	// Never for a province the game does not have.
	bool Evaluate(CScriptScope& scope) const override;
	// A province id; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override;
	// The province's name.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Province = 0;
};
