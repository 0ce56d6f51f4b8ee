/*
 * Works out which province is claimed and by which country, then adds the claim if the country has
 * none there, holds no core on it and does not own it. Execute and the text methods go through the
 * same Resolve, so a province is named just when it would be claimed.
 */
#include "effects/AddTempClaimEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"

#include <algorithm>

// Either result may come back null, so callers must test both.
void CAddTempClaimEffect::ResolveClaim(const CProvinceIdEffect& effect, const CScriptScope& scope, CProvince*& province,
									   CCountry*& country)
{
	// A value of 12 names province 12 and 0 falls back to the scope's province; "from" then
	// replaces either result.
	int id = effect.GetValue() == 0 ? scope.GetProvinceId() : effect.GetValue();
	if (effect.IsFrom())
		id = scope.GetFromProvince();
	province = FindGameProvince(id);
	const CCountryTag tag = effect.IsThis() ? scope.GetThisCountry() : scope.GetCountry();
	country = tag.IsValid() ? tag.GetCountry() : nullptr;
}

bool CAddTempClaimEffect::Resolve(const CScriptScope& scope, CProvince*& province, CCountry*& country) const
{
	ResolveClaim(*this, scope, province, country);
	if (province == nullptr || country == nullptr || country->HasTempClaim(province->GetId()))
		return false;
	const std::vector<int>& cores = country->GetCoreProvinces();
	if (std::find(cores.begin(), cores.end(), province->GetId()) != cores.end())
		return false;
	return province->GetOwner() != country->GetTag();
}

void CAddTempClaimEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = nullptr;
	CCountry* country = nullptr;
	if (Resolve(scope, province, country))
		country->AddTempClaim(province->GetId());
}

std::string CAddTempClaimEffect::GetGroupText(CScriptScope& scope)
{
	CProvince* province = nullptr;
	CCountry* country = nullptr;
	return Resolve(scope, province, country) ? GetProvinceName(province->GetId()) : std::string();
}

std::string CAddTempClaimEffect::GetText(CScriptScope& scope, const std::string& pending, int)
{
	return GetRunText("ADD_TEMP_CLAIM_EFFECT", "PROV", pending, GetGroupText(scope));
}
