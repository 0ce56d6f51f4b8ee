/*
 * Takes wasteland from the province's map template and compares it with the yes/no value read.
 */
#include "triggers/IsWastelandTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"

namespace
{
// Wasteland is the land no one may enter: the impassable provinces of the map.
bool IsWasteland(const CProvince& province)
{
	const CProvinceTemplate* provinceTemplate = province.GetTemplate();
	// A province without a template counts as not wasteland, so "no" holds for it.
	return provinceTemplate != nullptr && provinceTemplate->IsImpassable();
}
}

bool CIsWastelandTrigger::Evaluate(CScriptScope& scope) const
{
	// A scope with province id 0 gives null, which fails both values.
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	return province != nullptr && IsWasteland(*province) == m_Value;
}

void CIsWastelandTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CIsWastelandTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return Highlight(GetProvinceName(scope.GetProvinceId())) + GetStateLine("IS_WASTELAND", "IS_NOT_WASTELAND", m_Value, negated);
}
