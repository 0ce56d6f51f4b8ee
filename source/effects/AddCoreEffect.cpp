/*
 * Gives a country a core on a province, each picked from the script value and the scope. Execute
 * and GetGroupText resolve both the same way and apply the same test, so the text names a province
 * only where running the effect would add a core.
 */
#include "effects/AddCoreEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "rules/RebelFaction.h"
#include "script/IdRegistry.h"
#include "script/Token.h"

void CAddCoreEffect::ReadValue(const CToken& value)
{
	m_FromRebels = value.text == "REB";
	if (m_FromRebels)
		SetValue(ReadIntValue(value));
	else
		ReadProvinceId(value);
}

// The FROM province wins over any stored id. Otherwise, with the scope at province 112, a value of
// 0 gives 112 and a value of 85 gives 85.
CProvince* CAddCoreEffect::ResolveProvince(const CScriptScope& scope) const
{
	if (IsFrom())
		return FindGameProvince(scope.GetFromProvince());
	return FindGameProvince(GetValue() == 0 ? scope.GetProvinceId() : GetValue());
}

CCountryTag CAddCoreEffect::ResolveCountry(const CScriptScope& scope) const
{
	if (IsThis())
		return scope.GetThisCountry();
	// "REB": the country of the scope's rising; the scope's country outside a rising.
	if (m_FromRebels)
	{
		// An id that finds nothing, or an object that is no rebel faction, makes the cast null and
		// falls through to the scope's country.
		if (const CRebelFaction* faction = dynamic_cast<const CRebelFaction*>(FindObjectById(scope.GetRebelFaction())))
			return faction->GetTag();
	}
	return scope.GetCountry();
}

void CAddCoreEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = ResolveProvince(scope);
	const CCountryTag country = ResolveCountry(scope);
	if (province == nullptr || !country.IsValid() || province->IsCoreOf(country))
		return;
	province->AddCore(country, true);
	// The core is added even if the tag has no country object; only the cache refresh needs one.
	if (CCountry* owner = country.GetCountry())
		owner->SetCachedDataDirty();
}

std::string CAddCoreEffect::GetGroupText(CScriptScope& scope)
{
	const CProvince* province = ResolveProvince(scope);
	const CCountryTag country = ResolveCountry(scope);
	if (province == nullptr || !country.IsValid() || province->IsCoreOf(country))
		return std::string();
	return GetProvinceName(province->GetId());
}

std::string CAddCoreEffect::GetText(CScriptScope& scope, const std::string& pending, int)
{
	return GetRunText("NEW_CORE_EFFECT", "NEW", pending, GetGroupText(scope));
}
