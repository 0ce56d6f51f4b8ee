// "manpower": adds men to the scope's country: a whole number of them, or a share of its maximum manpower
// for a fraction strictly between -1 and 1.
#pragma once

#include "effects/Effect.h"

class CManpowerEffect : public CEffect
{
public:
	CManpowerEffect() = default;

	// A number; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override { m_Value = ReadFixedValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	// The amount the effect books in the scope; its tooltip shows the same.
	int GetAmount(const CScriptScope& scope) const;

	CFixedPoint GetValue() const { return m_Value; }

private:
	CFixedPoint m_Value;
};
