/*
 * Compares whether the scope's province is under siege with the yes/no value, and names that
 * province in the tooltip.
 */
#include "triggers/HasSiegeTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CHasSiegeTrigger::Evaluate(CScriptScope& scope) const
{
	// Id 0 means no province; the null it gives fails "no" as well.
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	return province != nullptr && province->HasSiege() == m_Value;
}

void CHasSiegeTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CHasSiegeTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetStateKey("HAVE_SIEGE_IN", "HAVE_NOT_SIEGE_IN", m_Value, negated) + Highlight(GetProvinceName(scope.GetProvinceId())) +
		"\n";
}
