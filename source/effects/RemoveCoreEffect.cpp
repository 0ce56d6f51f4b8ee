/*
 * Takes a country's core from a province. Resolve works out both from the value and the scope, and
 * execution and text depend on its answer, so neither acts where no such core exists.
 */
#include "effects/RemoveCoreEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"

bool CRemoveCoreEffect::Resolve(const CScriptScope& scope, CProvince*& province, CCountryTag& country) const
{
	// A value of 0 means the scope's province; "from" then overrides either choice.
	int id = GetValue() == 0 ? scope.GetProvinceId() : GetValue();
	if (IsFrom())
		id = scope.GetFromProvince();
	country = scope.GetCountry();
	if (IsThis())
	{
		// Without a valid THIS country or a province, the scope's country stays the loser and the
		// root scope supplies the province.
		if (scope.GetThisCountry().IsValid() && id != 0)
			country = scope.GetThisCountry();
		else
			id = scope.GetRoot().GetProvinceId();
	}
	province = FindGameProvince(id);
	// Callers may use the province pointer unchecked after true, but not after false.
	return province != nullptr && country.IsValid() && province->IsCoreOf(country);
}

void CRemoveCoreEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = nullptr;
	CCountryTag country;
	if (!Resolve(scope, province, country))
		return;
	province->RemoveCore(country, true);
	if (CCountry* holder = country.GetCountry())
		holder->SetCachedDataDirty();
}

std::string CRemoveCoreEffect::GetGroupText(CScriptScope& scope)
{
	CProvince* province = nullptr;
	CCountryTag country;
	return Resolve(scope, province, country) ? GetProvinceName(province->GetId()) : std::string();
}

std::string CRemoveCoreEffect::GetText(CScriptScope& scope, const std::string& pending, int)
{
	return GetRunText("LOSE_CORE_EFFECT", "LOSE", pending, GetGroupText(scope));
}
