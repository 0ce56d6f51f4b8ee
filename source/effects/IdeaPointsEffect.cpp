/*
 * Adds the effect's value to the scope country's idea points and words it as a loss or a gain;
 * without a country Execute does nothing.
 */
#include "effects/IdeaPointsEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

void CIdeaPointsEffect::Execute(CScriptScope& scope, int)
{
	if (CCountry* country = scope.FindCountry())
		country->AddIdeaPoints(m_Value);
}

std::string CIdeaPointsEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	// Zero counts as a gain, since only values below it pick LOSE.
	CTextObject text(m_Value < CFixedPoint() ? "LOSE" : "GAIN");
	CTextObject line("IDEAPOINTS_EFFECT");
	line.AddTextVariable("DIRECTION", text);
	line.AddVariable("VALUE", FixedPointToDisplayString(m_Value, 1));
	return Line(GetCountryPrefix(scope) + LocaliseText(line));
}
