// One modifier of a mean time to happen or a weight: a factor that applies while its conditions hold.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/AndTrigger.h"

class CMTTHModifier : public CAndTrigger
{
public:
	CMTTHModifier() = default;

	// "factor" is the modifier's own; every other statement is a condition.
	void ReadMember(CScriptReader& reader, int keyword) override;

	CFixedPoint GetFactor() const { return m_Factor; }

private:
	CFixedPoint m_Factor = CFixedPoint(1);
};
