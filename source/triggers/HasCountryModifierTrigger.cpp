/*
 * Tests whether a country holds a modifier. ReadValue resolves the name once, and Evaluate
 * compares the resulting pointer with what the country holds.
 */
#include "triggers/HasCountryModifierTrigger.h"

#include "core/Log.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/ModifierDatabase.h"
#include "rules/TriggeredModifier.h"
#include "rules/TriggeredModifierDatabase.h"
#include "script/Token.h"

#include <algorithm>

bool CHasCountryModifierTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr || m_Modifier == nullptr)
		return false;
	if (country->HasCountryModifier(m_Modifier))
		return true;
	const auto& triggered = country->GetTriggeredModifiers();
	// Triggered modifiers are kept in a list of their own, so a miss above does not settle the
	// answer.
	return std::find(triggered.begin(), triggered.end(), m_Modifier) != triggered.end();
}

void CHasCountryModifierTrigger::ReadValue(const CToken& value)
{
	m_Modifier = CModifierDatabase::GetInstance()->GetModifier(value.text);
	// The triggered modifiers are searched second, so a name found in both databases means the
	// first one's modifier.
	if (m_Modifier == nullptr)
		m_Modifier = CTriggeredModifierDatabase::GetInstance()->GetModifier(value.text);
	// Still null after both lookups: the name is logged here, and Evaluate then fails for every
	// country.
	if (m_Modifier == nullptr)
		CLog("trigger", __LINE__, LOG_ERROR) << "Unknown modifier '" << value.text
											 << "' referred to in has_country_modifier trigger." << std::endl;
}

std::string CHasCountryModifierTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_THE_MODIFIER", "DONT_HAVE_THE_MODIFIER", negated,
		m_Modifier ? m_Modifier->GetLocalisedName() : std::string());
}
