// The base of "is_land_dominant" and "is_naval_dominant": holds when the scope's country holds one dominance,
// or does not for the value "no".
#pragma once

#include "triggers/Trigger.h"

class CGameState;

class CIsDominantTrigger : public CTrigger
{
public:
	// A scope without a country compares "---", which holds while no country is dominant.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	using Dominant = const CCountryTag& (CGameState::*)() const;
	CIsDominantTrigger(Dominant dominant, const char* positiveKey, const char* negativeKey)
		: m_Dominant(dominant), m_PositiveKey(positiveKey), m_NegativeKey(negativeKey)
	{
	}

private:
	Dominant m_Dominant;
	const char* m_PositiveKey;
	const char* m_NegativeKey;
	bool m_Value = false;
};
