// "create_alliance": only a line of text; the scope's country and the country of the value are meant to stand
// together.
#pragma once

#include "country/CountryTag.h"
#include "effects/Effect.h"

class CCreateAllianceEffect : public CEffect
{
public:
	CCreateAllianceEffect() = default;

	void ReadValue(const CToken& value) override;
	// Changes nothing.
	void Execute(CScriptScope&, int) override {}
	// Empty when the other is a member of the scope country's coalition.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	const CCountryTag& GetTag() const { return m_Tag; }

private:
	CCountryTag m_Tag;
};
