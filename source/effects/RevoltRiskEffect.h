// "revolt_risk": the scope's province's revolt risk rises or falls, never below 0.
#pragma once

#include "effects/Effect.h"

class CRevoltRiskEffect : public CEffect
{
public:
	CRevoltRiskEffect() = default;

	void ReadValue(const CToken& value) override { m_Value = ReadFixedValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	CFixedPoint GetValue() const { return m_Value; }

private:
	CFixedPoint m_Value;
};
