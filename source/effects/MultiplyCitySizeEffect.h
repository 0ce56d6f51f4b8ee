// "multiply_citysize": shown as a factor on the scope's province's population, which the game does not keep;
// it changes nothing.
#pragma once

#include "effects/Effect.h"

class CMultiplyCitySizeEffect : public CEffect
{
public:
	CMultiplyCitySizeEffect() = default;

	void ReadValue(const CToken& value) override { m_Value = ReadFixedValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	CFixedPoint GetValue() const { return m_Value; }

	// Green below 0, red above 0, yellow at 0: more of the thing is bad.
	static const char* GetInvertedColour(CFixedPoint value);
	// The change of the factor in percent, coloured inversely: "+50.0%" for 1.5.
	static std::string GetPercentText(CFixedPoint value);

private:
	CFixedPoint m_Value;
};
