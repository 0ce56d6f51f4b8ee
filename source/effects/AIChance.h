// The "ai_chance" of an event option: a weighted number with one more factor of its own.
#pragma once

#include "effects/MeanTimeToHappen.h"

class CAIChance : public CMeanTimeToHappen
{
public:
	CAIChance() = default;

	// "factor" is the chance's own factor, not the base; every other key is read as for a weighted number.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The weighted number times the chance's own factor.
	CFixedPoint GetValue(CScriptScope& scope) const override;

	CFixedPoint GetFactor() const { return m_Factor; }

private:
	CFixedPoint m_Factor = CFixedPoint(1);
};
