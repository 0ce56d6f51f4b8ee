/*
 * Tells whether the scope's province is free land, meaning unowned and passable, and compares that
 * with the yes or no from script.
 */
#include "triggers/EmptyTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/Localise.h"

namespace
{
// Wasteland is the land no one may enter: the impassable provinces of the map.
bool IsImpassable(const CProvince& province)
{
	const CProvinceTemplate* provinceTemplate = province.GetTemplate();
	// A province without a template counts as passable.
	return provinceTemplate != nullptr && provinceTemplate->IsImpassable();
}
}

bool CEmptyTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	// Owned land and wasteland both make the left side false, which matches "no".
	return province != nullptr && (!province->HasOwner() && !IsImpassable(*province)) == m_Value;
}

void CEmptyTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CEmptyTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	// A "not" flips the value, so "no" under a "not" reads as empty.
	const bool empty = m_Value != negated;
	return Highlight(GetProvinceName(scope.GetProvinceId())) + Localise(empty ? "IS_EMPTY" : "IS_NOT_EMPTY") +
		(empty ? "\xA7W\n" : "\n");
}
