/*
 * Compares a script variable with a threshold. ReadMember collects the name and the threshold one
 * key at a time, in either order. Evaluate then picks the variables of the province or the country
 * and looks the name up there.
 */
#include "triggers/CheckVariableTrigger.h"

#include "core/Log.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "rules/Variables.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <algorithm>

void CCheckVariableTrigger::ReadMember(CScriptReader& reader, int keyword)
{
	// A block under a known key is no usable value, so it goes to SkipValue like an unknown key.
	const bool single = !reader.GetValue().IsType(TOKEN_OPEN_BRACE);
	if (single && keyword == KEYWORD_WHICH)
		m_Name = reader.GetValue().text;
	else if (single && keyword == KEYWORD_VALUE)
		m_Threshold = ReadFixedValue(reader.GetValue());
	else
		reader.SkipValue();
}

bool CCheckVariableTrigger::Evaluate(CScriptScope& scope) const
{
	CVariables* variables = nullptr;
	// A province goes before the country; an id whose province is not found fails without a log
	// line.
	if (scope.GetProvinceId() != 0)
	{
		CProvince* province = scope.FindProvince();
		variables = province ? &province->GetVariables() : nullptr;
	}
	else if (CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr)
	{
		variables = &country->GetVariables();
	}
	else
	{
		CLog("trigger", __LINE__, LOG_ERROR) << "variable trigger used in illegal scope for key " << m_Name << std::endl;
	}
	return variables != nullptr && variables->GetVariable(m_Name) >= m_Threshold;
}

std::string CCheckVariableTrigger::GetShownName() const
{
	std::string name = LocaliseIfPresent(m_Name);
	if (!name.empty())
		return name;
	name = m_Name;
	// A name like my_war_count is shown as "my war count".
	std::replace(name.begin(), name.end(), '_', ' ');
	return name;
}

std::string CCheckVariableTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return Localise("VARIABLE") + GetShownName() + LocaliseSense("IS_GREATER_THAN", "IS_EQUAL_OR_LESS_THAN", negated) +
		Highlight(FixedPointToDisplayString(m_Threshold, 2)) + "\n";
}
