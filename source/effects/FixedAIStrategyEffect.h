// "fixed_ai_strategy": with yes the scope country's AI memory is kept as it stands (no longer evaluated again);
// with no it is evaluated again as usual.
#pragma once

#include "effects/Effect.h"

class CFixedAIStrategyEffect : public CEffect
{
public:
	void ReadValue(const CToken& value) override { m_Value = ReadYesNoValue(value); }
	void Execute(CScriptScope& scope, int flag) override;

	bool GetValue() const { return m_Value; }

private:
	bool m_Value = false;
};
