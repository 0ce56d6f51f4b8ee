/*
 * Looks the building up once, when the script value is read, and keeps the pointer for both
 * running and describing the effect. A failed lookup leaves it null, which turns both into no-ops.
 */
#include "effects/AddBuildingEffect.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Localise.h"
#include "script/Token.h"

const CBuilding* CAddBuildingEffect::ReadBuildingValue(const CToken& value)
{
	// The database is not created on demand, so it must exist before effects are read; otherwise
	// every name is reported as unknown.
	const BuildingDatabase* buildings = BuildingDatabase::GetInstanceIfCreated();
	const CBuilding* building = buildings ? buildings->GetBuilding(value.text) : nullptr;
	// The database answers its placeholder for a name it does not know.
	if (building == nullptr || !building->IsValid())
	{
		ReportValue("Unknown building '" + value.text + "'; the effect does nothing,");
		return nullptr;
	}
	return building;
}

std::string CAddBuildingEffect::GetBuildingText(const CScriptScope& scope, const char* key, const CBuilding& building)
{
	return Line(Localise2(key, "NAME", "\xA7Y" + building.GetLocalisedName() + "\xA7W", "WHERE", GetWhereText(scope)));
}

void CAddBuildingEffect::Execute(CScriptScope& scope, int)
{
	if (CProvince* province = scope.FindProvince(); province != nullptr && m_Building != nullptr)
		province->AddBuilding(m_Building, true);
}

// A building that already stands in the province gives no line, since there would be nothing new
// to tell.
std::string CAddBuildingEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr || m_Building == nullptr || province->HasBuilding(*m_Building))
		return std::string();
	return GetBuildingText(scope, "ADD_BUILDING", *m_Building);
}
