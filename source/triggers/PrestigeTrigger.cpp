#include "triggers/PrestigeTrigger.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "effects/ScriptScope.h"

bool CPrestigeTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return false;
	if (!IsThis() && !IsFrom())
		return country->GetPrestige() >= m_Value;
	const CCountry* other = CountryDatabase::GetInstance()->GetCountry(GetOther(scope));
	return other != nullptr && country->GetPrestige() >= other->GetPrestige();
}

void CPrestigeTrigger::ReadValue(const CToken& value)
{
	ReadIntValue(value);
	if (!IsThis() && !IsFrom())
		m_Value = ReadFixedValue(value);
}

std::string CPrestigeTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	const std::string shown =
		IsThis() || IsFrom() ? GetOther(scope).GetName() : FixedPointToDisplayString(m_Value * CFixedPoint(100), 1);
	return GetKeyedLine("HAVE_PRESTIGE_MORE_THAN", "HAVE_PRESTIGE_LESS_THAN", negated, shown);
}

CCountryTag CPrestigeTrigger::GetOther(const CScriptScope& scope) const
{
	return IsThis() ? scope.GetThisCountry() : scope.GetFromCountry();
}
