// "years_of_income": books years of the estimated income (of a province without a country: its tax income)
// as event money.
#pragma once

#include "effects/Effect.h"

class CYearsOfIncomeEffect : public CEffect
{
public:
	CYearsOfIncomeEffect() = default;

	// A number; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override { m_Value = ReadFixedValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	// The amount the effect books in the scope; its tooltip shows the same.
	CFixedPoint GetAmount(const CScriptScope& scope) const;

	CFixedPoint GetValue() const { return m_Value; }

private:
	CFixedPoint m_Value;
};
