// "release_vassal": a country the scope's country could release (it owns nothing and holds cores of its own
// culture there) is released as the scope country's vassal: a tag, "this", "from", or "random" for one of the
// releasable countries.
#pragma once

#include "country/CountryTag.h"
#include "effects/Effect.h"

class CReleaseVassalEffect : public CEffect
{
public:
	CReleaseVassalEffect() = default;

	// "this", "from", "random", or a tag; a tag that names no country reads as "random".
	void ReadValue(const CToken& value) override;
	// The country's cores that the scope's country owns and controls, but its capital, go to the released country,
	// which becomes its vassal at the best relation. Nothing for a country that cannot be released, or when no
	// province would be handed over.
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	const CCountryTag& GetTag() const { return m_Tag; }
	bool IsRandom() const { return m_Random; }

private:
	// The country to release; a random one is drawn from the scope's generator; "---" when there is none.
	CCountryTag Resolve(CScriptScope& scope) const;

	CCountryTag m_Tag;
	bool m_Random = false;
};
