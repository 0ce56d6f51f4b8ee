#include "triggers/OwnsTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"

bool COwnsTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = GetProvinceOf(m_Province);
	return province != nullptr && scope.FindCountry() != nullptr && province->GetOwner() == scope.GetCountry();
}

void COwnsTrigger::ReadValue(const CToken& value)
{
	m_Province = ReadIntValue(value);
}

std::string COwnsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("OWNS", "DO_NOT_OWN", negated, GetProvinceName(m_Province));
}

void COwnsTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	if (!negated && scope.GetCountry() == ai.GetCountry() && !Evaluate(scope))
		ai.AddConquerWish(m_Province, weight);
}
