// "loan_size": sets the loan size factor of the scope's country.
#pragma once

#include "effects/Effect.h"

class CLoanSizeEffect : public CEffect
{
public:
	CLoanSizeEffect() = default;

	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	// Stores the value as it stands.
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetValue() const { return m_Value; }

private:
	int m_Value = 0;
};
