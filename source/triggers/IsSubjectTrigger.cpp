/*
 * Treats a country with a valid overlord tag as a subject and compares that with the yes/no value
 * read.
 */
#include "triggers/IsSubjectTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CIsSubjectTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// A missing country fails "no" as well.
	return country != nullptr && country->GetOverlordTag().IsValid() == m_Value;
}

void CIsSubjectTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CIsSubjectTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("IS_SUBJECT", "IS_NOT_SUBJECT", m_Value, negated);
}
