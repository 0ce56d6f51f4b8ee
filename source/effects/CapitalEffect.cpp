/*
 * Moves the capital of the scope's country to the province whose id the base class holds, provided
 * the game has that province. The text has one more condition: a province that is already the
 * capital gives no line.
 */
#include "effects/CapitalEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

void CCapitalEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	if (country != nullptr && FindGameProvince(GetValue()) != nullptr)
		country->SetCapital(GetValue(), true);
}

std::string CCapitalEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr || FindGameProvince(GetValue()) == nullptr || country->GetCapital() == GetValue())
		return std::string();
	CTextObject text("CAPITAL_CHANGE");
	text.AddVariable("NEW", "\xA7Y" + GetProvinceName(GetValue()) + "\xA7W");
	return Line(LocaliseText(text));
}
