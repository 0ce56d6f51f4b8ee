// "phase": holds when the flank of the scope's combat fights in the phase: bombard, combat or pursue.
#pragma once

#include "triggers/Trigger.h"

class CPhaseTrigger : public CTrigger
{
public:
	CPhaseTrigger() = default;

	// Never outside a combat, nor for a word that is no phase.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The phase's name in quotes; nothing for a word that is no phase.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	// The phase a word stands for; NO_PHASE for any other word.
	static int GetPhaseOfToken(const CToken& value);

	static constexpr int NO_PHASE = 3;
	int m_Phase = NO_PHASE;
};
