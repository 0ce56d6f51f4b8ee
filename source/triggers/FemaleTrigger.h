// "female": holds when the ruler of the scope's country is a woman, or a man for the value "no".
#pragma once

#include "triggers/Trigger.h"

class CFemaleTrigger : public CTrigger
{
public:
	CFemaleTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The ruler's sex of the sense asked, without a line break: the next line follows on the same line.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
