/*
 * Adds a signed amount to the revolt risk of the scope's province and describes the change with a
 * sign-free number, a direction word and a colour.
 */
#include "effects/RevoltRiskEffect.h"

#include "effects/MultiplyCitySizeEffect.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

#include <cstdio>
#include <cstdlib>

void CRevoltRiskEffect::Execute(CScriptScope& scope, int)
{
	if (CProvince* province = scope.FindProvince())
		province->SetRevoltRisk(province->GetStoredRevoltRisk() + m_Value, true);
}

std::string CRevoltRiskEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	char amount[64];
	// Raw units are thousandths and the sign goes into DIRECTION: raw -1500 prints "1.50" with
	// LOSE, while 0 prints "0.00" with GAIN.
	std::snprintf(amount, sizeof(amount), "%.2f", static_cast<double>(std::llabs(m_Value.GetRaw())) / 1000.0);
	CTextObject text("REVOLTRISK_EFFECT");
	text.AddVariable("VALUE", CMultiplyCitySizeEffect::GetInvertedColour(m_Value) + std::string(amount) + "\xA7W");
	text.AddTextVariable("DIRECTION", CTextObject(m_Value < CFixedPoint() ? "LOSE" : "GAIN"));
	text.AddVariable("PERC", CMultiplyCitySizeEffect::GetPercentText(m_Value));
	text.AddVariable("WHERE", GetWhereText(scope));
	return Line(GetCountryPrefix(scope) + LocaliseText(text));
}
