/*
 * Compares the continent of the scope's province with a target continent. ReadValue stores a named
 * continent or marks the value as THIS or FROM, and GetTarget turns that into a continent when
 * Evaluate or the tooltip asks.
 */
#include "triggers/ContinentTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Continent.h"
#include "map/Map.h"
#include "map/Province.h"
#include "script/Token.h"

bool CContinentTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	const CContinent* target = GetTarget(scope);
	// Without the null test, a province without a continent would match a missing target.
	return province != nullptr && target != nullptr && province->GetContinent() == target;
}

void CContinentTrigger::ReadValue(const CToken& value)
{
	m_Continent = nullptr;
	const CMap* map = CMap::GetInstance();
	// ReadThisOrFrom stands first so that it runs even without a map.
	if (!ReadThisOrFrom(value) && map != nullptr)
		m_Continent = map->FindContinent(value.text);
}

std::string CContinentTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	const CContinent* target = GetTarget(scope);
	if (target == nullptr)
		return std::string();
	return Highlight(GetProvinceName(scope.GetProvinceId())) + LocaliseSense("IS_ON_THE_CONTINET", "IS_NOT_ON_THE_CONTINET", negated) +
		Highlight(target->GetDisplayName()) + "\n";
}

const CContinent* CContinentTrigger::GetTarget(const CScriptScope& scope) const
{
	if (!IsThis() && !IsFrom())
		return m_Continent;
	// THIS is taken from the root scope, but FROM from the scope at hand.
	const CCountry* country = GetCountryOf(IsThis() ? scope.GetRoot().GetCountry() : scope.GetFromCountry());
	const CProvince* capital = country ? GetProvinceOf(country->GetCapital()) : nullptr;
	return capital ? capital->GetContinent() : nullptr;
}
