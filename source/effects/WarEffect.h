// "war": the scope's country declares war on the country of the value, as a player's declaration does.
#pragma once

#include "country/CountryTag.h"
#include "effects/Effect.h"

class CWarEffect : public CEffect
{
public:
	CWarEffect() = default;

	void ReadValue(const CToken& value) override;
	// Runs a declaration of war at once; nothing against the country itself, "---", the rebels, or a country
	// already at war with the scope's.
	void Execute(CScriptScope& scope, int flag) override;
	// Shown against the country itself; empty when the two are at war already or either is the rebels.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	const CCountryTag& GetTag() const { return m_Tag; }

private:
	CCountryTag m_Tag;
};
