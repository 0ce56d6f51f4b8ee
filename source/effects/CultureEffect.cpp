/*
 * Gives the province the culture that Resolve finds and announces the change; a missing province
 * or culture stops both.
 */
#include "effects/CultureEffect.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"

void CCultureEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = scope.FindProvince();
	if (const CCulture* culture = Resolve(scope); province != nullptr && culture != nullptr)
		province->SetCulture(culture, true);
}

std::string CCultureEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	const CCulture* culture = Resolve(scope);
	// A province that already has the culture gets no line, though Execute would still call
	// SetCulture on it.
	if (province == nullptr || culture == nullptr || province->GetCulture() == culture)
		return std::string();
	return Line(Localise2("PCULTURE_CHANGE", "NAME", GetCultureText(*culture), "WHERE", GetWhereText(scope)));
}
