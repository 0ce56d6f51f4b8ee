/*
 * Resolves a rebel type when the script is read, then compares it with the type the database picks
 * for the scope's province.
 */
#include "triggers/LikelyRebelsTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/RebelType.h"
#include "rules/RebelTypeDatabase.h"

bool CLikelyRebelsTrigger::Evaluate(CScriptScope& scope) const
{
	// Without the type test, an unknown name would match if the pick were null too.
	if (m_Type == nullptr || scope.GetProvinceId() <= 0)
		return false;
	const CProvince* province = scope.FindProvince();
	return province != nullptr && CRebelTypeDatabase::GetInstance()->PickRebelType(*province) == m_Type;
}

void CLikelyRebelsTrigger::ReadValue(const CToken& value)
{
	// The rebel types must be loaded before this runs, as a failed lookup is not retried.
	m_Type = CRebelTypeDatabase::GetInstance()->GetRebelType(ReadNameValue(value));
}

std::string CLikelyRebelsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	if (m_Type == nullptr)
		return std::string();
	return GetKeyedLine("TRIG_LIKELY_REBELS", "TRIG_NOT_LIKELY_REBELS", negated, m_Type->GetTitle());
}
