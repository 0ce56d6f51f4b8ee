/*
 * Adds the value to the prestige of the scope's country and builds the matching tooltip.
 */
#include "effects/PrestigeEffect.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

void CPrestigeEffect::Execute(CScriptScope& scope, int)
{
	// The log line comes before the country lookup, so it is written even when the scope has no
	// country and no prestige changes.
	if (IsRandomLogEnabled())
		CLog("effect", __LINE__, LOG_RANDOM) << "p " << m_Value.ToFloat() << std::endl;
	if (CCountry* country = scope.FindCountry())
		country->AddPrestige(m_Value);
}

std::string CPrestigeEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	CTextObject text = MakeFixedValueText("PRESTIGE_EFFECT", m_Value);
	text.AddVariable("WHERE", GetWhereText(scope));
	return Line(LocaliseText(text));
}
