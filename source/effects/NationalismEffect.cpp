/*
 * Passes the script's integer to the scope's province, and does nothing without one; the text
 * shows the value as it was read.
 */
#include "effects/NationalismEffect.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

void CNationalismEffect::Execute(CScriptScope& scope, int)
{
	if (CProvince* province = scope.FindProvince())
		province->AddNationalism(m_Value);
}

std::string CNationalismEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return GetIntValueText(scope, "EXTRA_NATIONALISM_DESC", m_Value);
}
