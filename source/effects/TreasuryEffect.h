// "treasury": books an amount of money on the scope's country as event income or expense.
#pragma once

#include "effects/Effect.h"

class CCountry;

class CTreasuryEffect : public CEffect
{
public:
	CTreasuryEffect() = default;

	// A number; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override { m_Value = ReadFixedValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	// Money above 0 is event income, below 0 an event expense; 0 books nothing.
	static void Book(CCountry& country, CFixedPoint amount);

	CFixedPoint GetValue() const { return m_Value; }

private:
	CFixedPoint m_Value;
};
