/*
 * Compares whether the country's monarch has a leader object with the yes/no value read.
 */
#include "triggers/IsMonarchLeaderTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CIsMonarchLeaderTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// A missing country fails both values; a monarch without a leader is a real answer and
	// satisfies "no".
	if (country == nullptr)
		return false;
	const bool leads = country->GetMonarch().GetLeader() != nullptr;
	return leads == m_Value;
}

void CIsMonarchLeaderTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CIsMonarchLeaderTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("HAVE_MONARCH_AS_LEADER", "HAVNT_MONARCH_AS_LEADER", m_Value, negated);
}
