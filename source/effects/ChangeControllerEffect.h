// "change_controller": a country takes control of the scope's province: a tag, "this" or "from".
#pragma once

#include "country/CountryTag.h"
#include "effects/Effect.h"

class CChangeControllerEffect : public CEffect
{
public:
	CChangeControllerEffect() = default;

	// A tag that names no country is logged and leaves the effect without a target.
	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

private:
	CCountryTag m_Tag;
};
