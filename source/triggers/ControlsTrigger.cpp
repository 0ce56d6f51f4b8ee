/*
 * Tests whether the scope's country controls the province whose id the script gives.
 */
#include "triggers/ControlsTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CControlsTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = GetProvinceOf(m_Province);
	// A tag without a country behind it fails, even where it equals the controller's tag.
	return province != nullptr && scope.FindCountry() != nullptr && province->GetController() == scope.GetCountry();
}

void CControlsTrigger::ReadValue(const CToken& value)
{
	m_Province = ReadIntValue(value);
}

std::string CControlsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_CONTROL_OVER", "HAVENT_CONTROL_OVER", negated, GetProvinceName(m_Province));
}
