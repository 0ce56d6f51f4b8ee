/*
 * Adds a signed amount to the manpower of the scope's province and describes the change, scaled by
 * the manpower factor.
 */
#include "effects/ChangeManpowerEffect.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/TextObject.h"
#include "script/ValueText.h"

void CChangeManpowerEffect::Execute(CScriptScope& scope, int)
{
	if (CProvince* province = scope.FindProvince())
		province->SetManpower(province->GetManpower() + m_Value, true);
}

std::string CChangeManpowerEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	// A point of province manpower is shown as the men it yields.
	CTextObject text("PROV_MANPOWER");
	text.AddVariable("VALUE", FormatSignedValueColoured(CProvince::GetManpowerFactor() * m_Value, 2, true));
	// Only a value below 0 reads as a loss; 0 is worded as a gain.
	text.AddTextVariable("DIRECTION", CTextObject(m_Value < CFixedPoint() ? "LOSE" : "GAIN"));
	text.AddVariable("WHERE", GetWhereText(scope));
	return Line(LocaliseText(text));
}
