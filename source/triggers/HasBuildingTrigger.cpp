/*
 * Tests the scope's province for a building looked up by name when the script is read, and lets
 * the computer player wish for that building while the test fails.
 */
#include "triggers/HasBuildingTrigger.h"

#include "ai/CountryAI.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/BuildingDatabase.h"
#include "rules/Localise.h"
#include "script/Token.h"

bool CHasBuildingTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	return province != nullptr && m_Building != nullptr && province->HasBuilding(*m_Building);
}

void CHasBuildingTrigger::ReadValue(const CToken& value)
{
	m_Building = BuildingDatabase::GetInstance()->GetBuilding(value.text);
}

std::string CHasBuildingTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	// The pointer is null until a value has been read; the line then shows an empty name.
	const std::string building = m_Building ? m_Building->GetLocalisedName() : std::string();
	return Localise2(negated ? "DONT_HAVE_A_X_INY" : "HAVE_A_X_INY", "X", Highlight(building), "Y",
			   Highlight(GetProvinceName(scope.GetProvinceId()))) +
		"\n";
}

void CHasBuildingTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	// Under a "not" the building is unwanted, so no wish is made.
	if (!negated && m_Building != nullptr && !Evaluate(scope))
		ai.AddBuildingWish(m_Building->GetName(), scope.GetProvinceId(), weight);
}
