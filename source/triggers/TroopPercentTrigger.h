// A sub-unit type as a condition ("cavalry = 0.4"): holds when the type makes at least the share of the
// strength of the scope's combat.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CTroopPercentTrigger : public CTrigger
{
public:
	CTroopPercentTrigger() = default;

	// Never outside a combat, nor for troops of no strength.
	bool Evaluate(CScriptScope& scope) const override;
	// The key of the statement: the type's keyword.
	void ReadValue(const CToken& value) override;
	// The type, the share asked for and the share there is.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

	// Kept within 0 and 1.
	void SetShare(CFixedPoint share);

private:
	// The type's share of the combat's strength with three decimals; -0.001 without strength.
	CFixedPoint GetCurrentShare(const CScriptScope& scope) const;

	int m_Type = -1;
	CFixedPoint m_Share;
};
