/*
 * Resolves the culture from the scope anew at each call, then either sets it on the country or
 * describes the change.
 */
#include "effects/PrimaryCultureEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

void CPrimaryCultureEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	if (const CCulture* culture = Resolve(scope); country != nullptr && culture != nullptr)
		country->SetPrimaryCulture(culture, true);
}

std::string CPrimaryCultureEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* country = scope.FindCountry();
	const CCulture* culture = Resolve(scope);
	// A country that already has the culture gets no line, although Execute would still set it
	// again. The comparison is by address, not by name.
	if (country == nullptr || culture == nullptr || country->GetPrimaryCulture() == culture)
		return std::string();
	CTextObject text("CULTURE_CHANGE");
	text.AddVariable("NEW", GetCultureText(*culture));
	return Line(LocaliseText(text));
}
