#include "triggers/PortTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"

bool CPortTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	const CProvinceTemplate* provinceTemplate = province ? province->GetTemplate() : nullptr;
	return province != nullptr && (provinceTemplate != nullptr && provinceTemplate->HasPort()) == m_Value;
}

void CPortTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CPortTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetStateKey("HAVE_A_PORT_IN", "HAVE_NOT_A_IN", m_Value, negated) + Highlight(GetProvinceName(scope.GetProvinceId())) +
		"\n";
}
