// The base of the effects that act towards one other country named by their value: a tag, "this", "from" or
// "controller" (the controller of the scope's province).
#pragma once

#include "country/CountryTag.h"
#include "effects/Effect.h"

class CCountryTargetEffect : public CEffect
{
public:
	// "this" and "from" set their flag, "controller" leaves "---"; an unknown tag is logged and reads "---".
	void ReadValue(const CToken& value) override;
	// THIS, the scope's own FROM, the tag read, or for an invalid tag the controller of the scope's province.
	CCountryTag GetTargetCountry(const CScriptScope& scope) const;

	const CCountryTag& GetTarget() const { return m_Target; }

protected:
	CCountryTargetEffect() = default;

private:
	CCountryTag m_Target;
};
