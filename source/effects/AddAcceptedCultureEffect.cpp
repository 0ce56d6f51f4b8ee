/*
 * Resolves the culture against the scope, then adds it to the scope's country or words that change
 * as text.
 */
#include "effects/AddAcceptedCultureEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

void CAddAcceptedCultureEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	if (const CCulture* culture = Resolve(scope); country != nullptr && culture != nullptr)
		country->AddAcceptedCulture(culture, true);
}

// Empty when there is nothing to announce: no country, no culture, or a culture the country
// already accepts.
std::string CAddAcceptedCultureEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* country = scope.FindCountry();
	const CCulture* culture = Resolve(scope);
	if (country == nullptr || culture == nullptr || country->IsAcceptedCulture(culture))
		return std::string();
	CTextObject text("ADD_ACCEPTED_CULTURE");
	text.AddVariable("NEW", GetCultureText(*culture));
	return Line(LocaliseText(text));
}
