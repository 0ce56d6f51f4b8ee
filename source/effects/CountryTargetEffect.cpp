/*
 * Reads one country value and resolves it later against a scope, trying "this", "from", the tag
 * and at last the province's controller, in that order.
 */
#include "effects/CountryTargetEffect.h"

#include "core/Log.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "script/Keywords.h"
#include "script/Token.h"

void CCountryTargetEffect::ReadValue(const CToken& value)
{
	m_Target = ReadCountryValue(value);
	// These words name no fixed tag, so they must leave before the check that would log them as
	// unknown.
	if (IsThis() || IsFrom() || value.IsType(KEYWORD_CONTROLLER))
		return;
	if (!m_Target.IsValid())
		CLog("effect", __LINE__, LOG_ERROR) << "Unknown country tag '" << value.text << "' in an diplomatic effect"
											<< std::endl;
}

CCountryTag CCountryTargetEffect::GetTargetCountry(const CScriptScope& scope) const
{
	if (IsThis())
		return scope.GetThisCountry();
	if (IsFrom())
		return scope.GetFromCountry();
	if (m_Target.IsValid())
		return m_Target;
	// Both "controller" and a tag logged as unknown end here, as each leaves m_Target invalid.
	const CProvince* province = scope.FindProvince();
	return province ? province->GetController() : CCountryTag();
}
