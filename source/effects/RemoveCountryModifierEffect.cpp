/*
 * Takes a named modifier from the scope's country or describes its removal; a missing country or
 * modifier makes both do nothing.
 */
#include "effects/RemoveCountryModifierEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "rules/NamedModifier.h"
#include "script/TextObject.h"

void CRemoveCountryModifierEffect::Execute(CScriptScope& scope, int)
{
	if (CCountry* country = scope.FindCountry(); country != nullptr && m_Value != nullptr)
		country->RemoveCountryModifier(m_Value);
}

std::string CRemoveCountryModifierEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* country = scope.FindCountry();
	// The modifier must be present for a line to appear, so the description does not announce an
	// empty removal.
	if (m_Value == nullptr || country == nullptr || !country->HasCountryModifier(m_Value))
		return std::string();
	CTextObject text("MODIFIER_REMOVED");
	text.AddVariable("WHERE", country->GetName());
	text.AddTextVariable("WHAT", CTextObject(m_Value->GetScriptName()));
	return Line(LocaliseText(text));
}
