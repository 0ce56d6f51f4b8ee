// "citysize": shown as a change of the scope's province's population, which the game does not keep; it
// changes nothing.
#pragma once

#include "effects/Effect.h"

class CCitySizeEffect : public CEffect
{
public:
	CCitySizeEffect() = default;

	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetValue() const { return m_Value; }

private:
	int m_Value = 0;
};
