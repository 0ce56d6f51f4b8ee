/*
 * Reads one value as a country or a province and tests for a core. Evaluate and GetTooltip share
 * GetCountry to settle whose core is meant, but pass different fallbacks for a missing rebel
 * faction.
 */
#include "triggers/IsCoreTrigger.h"

#include "country/CountryDatabase.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "rules/RebelFaction.h"
#include "rules/RebelType.h"
#include "script/Token.h"

bool CIsCoreTrigger::Evaluate(CScriptScope& scope) const
{
	if (m_Rebels && GetRebelFactionOf(scope) == nullptr)
		return false;
	const CProvince* province = m_Province != 0 ? GetProvinceOf(m_Province) : scope.FindProvince();
	return province != nullptr && province->IsCoreOf(GetCountry(scope, CCountryTag()));
}

void CIsCoreTrigger::ReadValue(const CToken& value)
{
	// Cleared first, so that an earlier read leaves no province or rebel mark behind.
	m_Province = 0;
	m_Rebels = false;
	if (ReadThisOrFrom(value))
		return;
	// "REB" is taken before the tag lookup. A leading number other than 0 becomes the province id;
	// 0 sends the text on to the lookup.
	if (value.text == "REB")
		m_Rebels = true;
	else if ((m_Province = ReadLeadingInt(value)) == 0)
		m_Tag = CountryDatabase::GetInstance()->FindTag(value.text);
}

std::string CIsCoreTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	if (m_Province != 0)
		return GetKeyedLine("HAVE_CORE_IN", "HAVENT_CORE", negated, GetProvinceName(m_Province));
	// A missing faction leaves the scope's country.
	const CCountryTag country = GetCountry(scope, scope.GetCountry());
	if (!country.IsValid())
		return std::string();
	return Localise1(negated ? "IS_NOT_COUNTRY_CORE" : "IS_COUNTRY_CORE", "COUNTRYADJ", Highlight(country.GetAdjective())) + "\n";
}

CCountryTag CIsCoreTrigger::GetCountry(const CScriptScope& scope, const CCountryTag& withoutFaction) const
{
	if (IsThis())
		return scope.GetThisCountry();
	if (IsFrom())
		return scope.GetFromCountry();
	if (m_Rebels)
	{
		const CRebelFaction* faction = GetRebelFactionOf(scope);
		if (faction == nullptr)
			return withoutFaction;
		// A faction without a type gives the empty tag, not the fallback.
		return faction->GetType() != nullptr ? faction->GetType()->GetFriend() : CCountryTag();
	}
	return m_Tag.IsValid() ? m_Tag : scope.GetCountry();
}
