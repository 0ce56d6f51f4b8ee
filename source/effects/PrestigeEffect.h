// "prestige": adds prestige to the scope's country.
#pragma once

#include "effects/Effect.h"

class CPrestigeEffect : public CEffect
{
public:
	CPrestigeEffect() = default;

	// A number; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override { m_Value = ReadFixedValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	CFixedPoint GetValue() const { return m_Value; }

private:
	CFixedPoint m_Value;
};
