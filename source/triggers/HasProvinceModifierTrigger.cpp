/*
 * Resolves a modifier name to a database entry once, when the script is read, so that each
 * evaluation asks the province about that entry without another name lookup.
 */
#include "triggers/HasProvinceModifierTrigger.h"

#include "core/Log.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/ModifierDatabase.h"
#include "script/Token.h"

bool CHasProvinceModifierTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	return province != nullptr && m_Modifier != nullptr && province->HasModifier(*m_Modifier);
}

void CHasProvinceModifierTrigger::ReadValue(const CToken& value)
{
	m_Modifier = CModifierDatabase::GetInstance()->GetModifier(value.text);
	// Reading goes on after the error; the null pointer left here makes Evaluate false and the
	// tooltip empty.
	if (m_Modifier == nullptr)
		CLog("trigger", __LINE__, LOG_ERROR) << "Unknown modifier '" << value.text
											 << "' referred to in has_province_modifier trigger." << std::endl;
}

std::string CHasProvinceModifierTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	if (m_Modifier == nullptr)
		return std::string();
	return GetKeyedLine("HAVE_THE_PROVINCE_MODIFIER", "DONT_HAVE_THE_PROVINCE_MODIFIER", negated, m_Modifier->GetLocalisedName());
}
