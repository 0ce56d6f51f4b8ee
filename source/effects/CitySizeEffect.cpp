/*
 * Leaves the game untouched and takes its tooltip from the shared integer text.
 */
#include "effects/CitySizeEffect.h"

void CCitySizeEffect::Execute(CScriptScope&, int)
{
}

std::string CCitySizeEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return GetIntValueText(scope, "CITYSIZE", m_Value);
}
