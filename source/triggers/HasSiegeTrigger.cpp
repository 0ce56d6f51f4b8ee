#include "triggers/HasSiegeTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "triggers/UnitsInProvinceTrigger.h"

bool CHasSiegeTrigger::Evaluate(CScriptScope& scope) const
{
	if (scope.GetProvinceId() == 0 || scope.FindProvince() == nullptr)
		return false;
	const bool siege = CUnitsInProvinceTrigger::AnyUnitInProvince(
		scope, [](const CUnit& unit, const CCountryTag&) { return unit.IsInSiege(); }, CCountryTag());
	return siege == m_Value;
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
