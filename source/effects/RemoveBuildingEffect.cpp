/*
 * Removes a building from the scope's province or describes its removal. A null building, the
 * state before a value is read, makes both do nothing.
 */
#include "effects/RemoveBuildingEffect.h"

#include "effects/AddBuildingEffect.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Building.h"

void CRemoveBuildingEffect::ReadValue(const CToken& value)
{
	// Shares the reader of the adding effect, so both accept the same building values.
	m_Building = CAddBuildingEffect::ReadBuildingValue(value);
}

void CRemoveBuildingEffect::Execute(CScriptScope& scope, int)
{
	if (CProvince* province = scope.FindProvince(); province != nullptr && m_Building != nullptr)
		province->RemoveBuilding(m_Building, true);
}

std::string CRemoveBuildingEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	// A province without the building gets no line.
	if (province == nullptr || m_Building == nullptr || !province->HasBuilding(*m_Building))
		return std::string();
	return CAddBuildingEffect::GetBuildingText(scope, "REM_BUILDING", *m_Building);
}
