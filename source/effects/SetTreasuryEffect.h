// "set_treasury": sets the treasury of the scope's country, booking nothing.
#pragma once

#include "effects/Effect.h"

class CSetTreasuryEffect : public CEffect
{
public:
	CSetTreasuryEffect() = default;

	// A number; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override { m_Value = ReadFixedValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	CFixedPoint GetValue() const { return m_Value; }

private:
	CFixedPoint m_Value;
};
