// "is_blockaded": holds while the scope's province is blockaded, or is not for the value "no"; never in a
// scope without a province.
#pragma once

#include "triggers/Trigger.h"

class CIsBlockadedTrigger : public CTrigger
{
public:
	CIsBlockadedTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The province's name first.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
