// "add_temp_claim": the scope's country, or THIS ("this"), claims a province for a while; a province id names
// the province, 0 the scope's, "from" the FROM province.
#pragma once

#include "effects/ProvinceIdEffect.h"

class CAddTempClaimEffect : public CProvinceIdEffect
{
public:
	CAddTempClaimEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
	// The province's name when the claim would be made.
	std::string GetGroupText(CScriptScope& scope) override;

	// The province and the claiming country, for the two claim effects.
	static void ResolveClaim(const CProvinceIdEffect& effect, const CScriptScope& scope, CProvince*& province,
							 CCountry*& country);

private:
	// The province and country when a claim can be made: none yet, no core, not owned.
	bool Resolve(const CScriptScope& scope, CProvince*& province, CCountry*& country) const;
};
