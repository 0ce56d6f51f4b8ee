// "nationalism": years of nationalism for the scope's province, never more than ten.
#pragma once

#include "effects/Effect.h"

class CNationalismEffect : public CEffect
{
public:
	CNationalismEffect() = default;

	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetValue() const { return m_Value; }

private:
	int m_Value = 0;
};
