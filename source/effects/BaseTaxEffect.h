// "base_tax": the scope's province gains or loses whole points of base tax, never falling below 0.
#pragma once

#include "effects/Effect.h"

class CBaseTaxEffect : public CEffect
{
public:
	CBaseTaxEffect() = default;

	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetValue() const { return m_Value; }

private:
	int m_Value = 0;
};
