#include "triggers/RemoveFowTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"

namespace
{
// The owner of the scope's province as it stands; "XXX" where the game has no such province.
CCountryTag ScopeProvinceOwner(const CScriptScope& scope)
{
	const CProvince* province = scope.FindProvince();
	return province ? province->GetOwner() : CCountryTag("XXX", -1);
}
}

bool CRemoveFowTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountryTag tested = scope.GetProvinceId() != 0 ? ScopeProvinceOwner(scope) : scope.GetCountry();
	const CCountry* country = GetCountryOf(tested);
	return country != nullptr && country->IsFogRemoved(scope.GetThisCountry().GetIndex()) == m_Value;
}

void CRemoveFowTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CRemoveFowTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("FOW_IS_LIFTED", "FOW_IS_NOT_LIFTED", m_Value, negated);
}
