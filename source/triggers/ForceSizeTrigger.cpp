/*
 * Compares the size of a country's forces with a number or with another country's forces. Derived
 * classes supply the measure through GetSize and the matching computer player's wish through
 * AddWish, while GetCompared picks the other country for the check, the tooltip and the wish.
 */
#include "triggers/ForceSizeTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "script/ValueText.h"

bool CForceSizeTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return false;
	if (!IsThis() && !IsFrom())
		return GetSize(*country) >= m_Value;
	const CCountry* other = GetCountryOf(GetCompared(scope));
	// Equal sizes hold; a compared country that is not found fails.
	return other != nullptr && GetSize(*country) >= GetSize(*other);
}

void CForceSizeTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CForceSizeTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	const std::string shown = IsThis() || IsFrom() ? GetCompared(scope).GetName() : FormatAbbreviatedNumber(m_Value, 2);
	return GetKeyedLine(m_Key, m_NegatedKey, negated, shown);
}

void CForceSizeTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int) const
{
	const CCountry* country = scope.FindCountry();
	// Only the computer player of the compared country gets a wish, and only while the condition
	// is unmet.
	if (negated || country == nullptr || !(GetCompared(scope) == ai.GetCountry()) || Evaluate(scope))
		return;
	AddWish(ai, GetSize(*country));
}

CCountryTag CForceSizeTrigger::GetCompared(const CScriptScope& scope) const
{
	if (IsThis())
		return scope.GetThisCountry();
	if (IsFrom())
		return scope.GetFromCountry();
	return scope.GetCountry();
}
