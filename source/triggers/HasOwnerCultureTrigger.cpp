/*
 * Compares the culture of a province with its owner's primary culture and matches the result
 * against the yes/no value.
 */
#include "triggers/HasOwnerCultureTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CHasOwnerCultureTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	const CCountry* owner = province ? GetCountryOf(province->GetOwner()) : nullptr;
	// A null owner fails both values, so "no" needs an owner whose culture differs.
	return owner != nullptr && (owner->GetPrimaryCulture() == province->GetCulture()) == m_Value;
}

void CHasOwnerCultureTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CHasOwnerCultureTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("HAS_OWNER_CULTURE", "HAS_NOT_OWNER_CULTURE", m_Value, negated);
}
