// The base of the effects between two countries, "us" and "them": by default the scope's country and the country
// of the value; with "this" the THIS country and the scope's, with "from" the scope's FROM and the scope's.
#pragma once

#include "country/CountryTag.h"
#include "effects/Effect.h"

#include <utility>

class CCountryPairEffect : public CEffect
{
public:
	void ReadValue(const CToken& value) override;
	// {us, them}.
	std::pair<CCountryTag, CCountryTag> GetCountryPair(const CScriptScope& scope) const;

	const CCountryTag& GetTag() const { return m_Tag; }

protected:
	CCountryPairEffect() = default;

private:
	CCountryTag m_Tag;
};
