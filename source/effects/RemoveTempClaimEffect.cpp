/*
 * Takes a country's temporary claim off a province and describes it through the same lookup, so a
 * province is named only when running the effect would remove something.
 */
#include "effects/RemoveTempClaimEffect.h"

#include "country/Country.h"
#include "effects/AddTempClaimEffect.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"

bool CRemoveTempClaimEffect::Resolve(const CScriptScope& scope, CProvince*& province, CCountry*& country) const
{
	CAddTempClaimEffect::ResolveClaim(*this, scope, province, country);
	// The claim itself is part of the test, so callers may dereference both pointers on true and
	// do nothing when no claim is held.
	return province != nullptr && country != nullptr && country->HasTempClaim(province->GetId());
}

void CRemoveTempClaimEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = nullptr;
	CCountry* country = nullptr;
	if (Resolve(scope, province, country))
		country->RemoveTempClaim(province->GetId());
}

std::string CRemoveTempClaimEffect::GetGroupText(CScriptScope& scope)
{
	CProvince* province = nullptr;
	CCountry* country = nullptr;
	return Resolve(scope, province, country) ? GetProvinceName(province->GetId()) : std::string();
}

std::string CRemoveTempClaimEffect::GetText(CScriptScope& scope, const std::string& pending, int)
{
	return GetRunText("REM_TEMP_CLAIM_EFFECT", "PROV", pending, GetGroupText(scope));
}
