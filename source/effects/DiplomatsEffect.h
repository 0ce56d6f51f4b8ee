// "diplomats": adds diplomats to the scope's country, kept within the bounds of its diplomat pool.
#pragma once

#include "effects/Effect.h"

class CDiplomatsEffect : public CEffect
{
public:
	CDiplomatsEffect() = default;

	// A number; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetValue() const { return m_Value; }

private:
	int m_Value = 0;
};
