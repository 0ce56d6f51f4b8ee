/*
 * Turns the value read into one tooltip line about a siege; outside a siege, or without a
 * province, the text is empty.
 */
#include "effects/ChangeSiegeEffect.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

void CChangeSiegeEffect::Execute(CScriptScope&, int)
{
}

std::string CChangeSiegeEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr || !province->HasSiege())
		return std::string();
	CTextObject text("CHANGE_SIEGE");
	text.AddVariable("WHERE", GetWhereText(scope));
	// Everything below 2, so 0 and negative values too, reads as minor; 4 and above still set
	// SIZE, but to an empty text.
	if (m_Value < 2)
		text.AddTextVariable("SIZE", CTextObject("SIEGE_MINOR"));
	else if (m_Value == 2)
		text.AddTextVariable("SIZE", CTextObject("SIEGE_AVERAGE"));
	else if (m_Value == 3)
		text.AddTextVariable("SIZE", CTextObject("SIEGE_MAJOR"));
	else
		text.AddVariable("SIZE", std::string());
	return Line(LocaliseText(text));
}
