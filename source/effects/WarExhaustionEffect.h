// "war_exhaustion": adds war exhaustion to the scope's country, kept within 0 and its maximum.
#pragma once

#include "effects/Effect.h"

class CWarExhaustionEffect : public CEffect
{
public:
	CWarExhaustionEffect() = default;

	// A number; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override { m_Value = ReadFixedValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	CFixedPoint GetValue() const { return m_Value; }

private:
	CFixedPoint m_Value;
};
