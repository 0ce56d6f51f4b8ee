// "remove_fow": holds when the owner of the scope's province, or the scope's country without a province, lets
// THIS see through its fog of war, or does not for the value "no".
#pragma once

#include "triggers/Trigger.h"

class CRemoveFowTrigger : public CTrigger
{
public:
	CRemoveFowTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// Only "yes" reads as true.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
