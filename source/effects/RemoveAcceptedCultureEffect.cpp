/*
 * Takes a culture from those the scope's country accepts, or describes the loss. Both methods get
 * the culture from Resolve and do nothing when it or the country is missing.
 */
#include "effects/RemoveAcceptedCultureEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

void CRemoveAcceptedCultureEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	if (const CCulture* culture = Resolve(scope); country != nullptr && culture != nullptr)
		country->RemoveAcceptedCulture(culture, true);
}

std::string CRemoveAcceptedCultureEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* country = scope.FindCountry();
	const CCulture* culture = Resolve(scope);
	// No text for a culture that is not accepted now, since nothing would be lost.
	if (country == nullptr || culture == nullptr || !country->IsAcceptedCulture(culture))
		return std::string();
	CTextObject text("REM_ACCEPTED_CULTURE");
	text.AddVariable("LOSE", GetCultureText(*culture));
	return Line(LocaliseText(text));
}
