/*
 * Compares the number of the country's provinces that have a building with a count from the
 * script, and can turn an unmet condition into a building wish.
 */
#include "triggers/BuildingCountTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Building.h"

bool CBuildingCountTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country != nullptr && country->GetNumProvincesWithBuilding(m_Building) >= m_Count;
}

void CBuildingCountTrigger::ReadValue(const CToken& value)
{
	m_Count = ReadIntValue(value);
}

std::string CBuildingCountTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_MORE_BULDINGS_THEN", "HAVE_LESS_BULDINGS_THEN", negated, std::to_string(m_Count));
}

void CBuildingCountTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	// More buildings do not help a negated condition, and a condition about another country is not
	// this player's concern, so neither adds a wish.
	if (!negated && scope.GetCountry() == ai.GetCountry() && !Evaluate(scope))
		ai.AddBuildingWish(m_Building.GetName(), 0, weight);
}
