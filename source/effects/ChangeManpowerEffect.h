// "change_manpower": the scope's province gains or loses manpower, never falling below 0.
#pragma once

#include "effects/Effect.h"

class CChangeManpowerEffect : public CEffect
{
public:
	CChangeManpowerEffect() = default;

	void ReadValue(const CToken& value) override { m_Value = ReadFixedValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	CFixedPoint GetValue() const { return m_Value; }

private:
	CFixedPoint m_Value;
};
