/*
 * Reads a variable's name and amount, and finds the set of variables that the derived effects act
 * on.
 */
#include "effects/VariableEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Variables.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CVariableEffect::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_WHICH)
		m_Name = std::string(reader.GetValueText());
	else if (keyword == KEYWORD_VALUE)
		m_Value = ReadFixedValue(reader.GetValue());
	reader.SkipValue();
}

CVariables* CVariableEffect::FindTarget(CScriptScope& scope)
{
	// A province id settles the choice: if its province is not found the result is null, and the
	// country is not tried instead.
	if (scope.GetProvinceId() != 0)
	{
		CProvince* province = scope.FindProvince();
		return province != nullptr ? &province->GetVariables() : nullptr;
	}
	if (!scope.GetCountry().IsValid())
		return nullptr;
	CCountry* country = scope.FindCountry();
	return country != nullptr ? &country->GetVariables() : nullptr;
}
