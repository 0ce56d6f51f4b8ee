// "is_bankrupt": holds when the scope's country is still suffering its last bankruptcy, or is not for "no".
#pragma once

#include "triggers/Trigger.h"

class CIsBankruptTrigger : public CTrigger
{
public:
	CIsBankruptTrigger() = default;

	// False for a scope whose country the database lacks.
	bool Evaluate(CScriptScope& scope) const override;
	// Only "yes" reads as true.
	void ReadValue(const CToken& value) override;
	// "not bankrupt" when the sense asked equals the value read, else "bankrupt".
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
