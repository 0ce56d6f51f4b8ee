// "remove_fow": lets THIS's country see through the fog of war over a country for a number of months: the
// owner of the scope's province, or the scope's country.
#pragma once

#include "effects/Effect.h"

class CCountry;

class CRemoveFowEffect : public CEffect
{
public:
	CRemoveFowEffect() = default;

	// Months.
	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	// The grant runs for the months from today; a grant already there is renewed, not lengthened.
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetValue() const { return m_Value; }

private:
	static CCountry* GetTarget(const CScriptScope& scope);

	int m_Value = 0;
};
