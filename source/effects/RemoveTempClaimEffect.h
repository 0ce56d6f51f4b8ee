// "remove_temp_claim": the scope's country, or THIS ("this"), gives up its temporary claim on a province.
#pragma once

#include "effects/ProvinceIdEffect.h"

class CRemoveTempClaimEffect : public CProvinceIdEffect
{
public:
	CRemoveTempClaimEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
	// The province's name when the country holds a temporary claim on it.
	std::string GetGroupText(CScriptScope& scope) override;

private:
	bool Resolve(const CScriptScope& scope, CProvince*& province, CCountry*& country) const;
};
