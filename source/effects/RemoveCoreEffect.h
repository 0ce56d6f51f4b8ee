// "remove_core": a country loses its core on a province: the scope's country, or THIS ("this") on the
// scope's province; "from" names the FROM province; a province id names the province, 0 the scope's.
#pragma once

#include "effects/ProvinceIdEffect.h"

class CRemoveCoreEffect : public CProvinceIdEffect
{
public:
	CRemoveCoreEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
	// The province's name when the country has a core there.
	std::string GetGroupText(CScriptScope& scope) override;

private:
	// The province and the country that loses its core there; false when there is no such core.
	bool Resolve(const CScriptScope& scope, CProvince*& province, CCountryTag& country) const;
};
