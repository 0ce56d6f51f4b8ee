// "idea_points": adds idea points to the scope's country, never below 0.
#pragma once

#include "effects/Effect.h"

class CIdeaPointsEffect : public CEffect
{
public:
	CIdeaPointsEffect() = default;

	// A number; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override { m_Value = ReadFixedValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	CFixedPoint GetValue() const { return m_Value; }

private:
	CFixedPoint m_Value;
};
