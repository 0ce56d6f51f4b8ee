// The base of the conditions that hold when a figure of the scope's country is at least the value: the maximum
// manpower, the manpower alone, the blockade penalty.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CCountry;

class CCountryFigureTrigger : public CTrigger
{
public:
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The value with one decimal cut off.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	using Figure = CFixedPoint (CCountry::*)() const;
	CCountryFigureTrigger(Figure figure, const char* key, const char* negatedKey)
		: m_Figure(figure), m_Key(key), m_NegatedKey(negatedKey)
	{
	}

private:
	Figure m_Figure;
	const char* m_Key;
	const char* m_NegatedKey;
	CFixedPoint m_Value;
};
