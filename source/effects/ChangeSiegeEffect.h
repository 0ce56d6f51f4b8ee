// "change_siege": told while the scope's province is besieged, as a minor, average or major turn of the siege;
// it changes nothing.
#pragma once

#include "effects/Effect.h"

class CChangeSiegeEffect : public CEffect
{
public:
	CChangeSiegeEffect() = default;

	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetValue() const { return m_Value; }

private:
	int m_Value = 0;
};
