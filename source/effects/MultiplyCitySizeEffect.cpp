/*
 * Produces a tooltip and nothing else: Execute is empty, and the static helpers turn a factor into
 * a coloured percentage.
 */
#include "effects/MultiplyCitySizeEffect.h"

#include "rules/Localise.h"

#include <cstdio>

const char* CMultiplyCitySizeEffect::GetInvertedColour(CFixedPoint value)
{
	// Negating the sign gives a positive value the colour that GetColour has for a negative one.
	return GetColour(-((value > CFixedPoint()) - (value < CFixedPoint())));
}

std::string CMultiplyCitySizeEffect::GetPercentText(CFixedPoint value)
{
	// A factor of 1.5 gives (1.5 - 1) * 100 = 50, shown as "+50.0"; a minus sign comes from the
	// number format itself, so only the plus is added.
	const double change = (static_cast<double>(value.GetRaw()) / 1000.0 - 1.0) * 100.0;
	char buffer[64];
	std::snprintf(buffer, sizeof(buffer), "%s%.1f", change > 0 ? "+" : "", change);
	return GetInvertedColour(value) + std::string(buffer) + "%\xA7W";
}

void CMultiplyCitySizeEffect::Execute(CScriptScope&, int)
{
}

std::string CMultiplyCitySizeEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return Line(GetCountryPrefix(scope) +
				Localise2("MULTCITYSIZE", "PERC", GetPercentText(m_Value), "WHERE", GetWhereText(scope)));
}
