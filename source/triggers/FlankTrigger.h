// "flank": holds when the scope's combat is about the flank: centre, left, right or reserves.
#pragma once

#include "triggers/Trigger.h"

class CFlankTrigger : public CTrigger
{
public:
	CFlankTrigger() = default;

	// Never outside a combat, nor for a word that is no flank.
	bool Evaluate(CScriptScope& scope) const override;
	// "center" or "centre", "left", "right", "reserves"; any other word names no flank.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	static constexpr int NO_FLANK = 4;
	int m_Flank = NO_FLANK;
};
