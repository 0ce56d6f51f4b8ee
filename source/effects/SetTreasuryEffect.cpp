/*
 * Overwrites the treasury of the scope's country with the value read, and shows that value as
 * text.
 */
#include "effects/SetTreasuryEffect.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"

void CSetTreasuryEffect::Execute(CScriptScope& scope, int)
{
	// Written before the country is looked up, so a run without a country is logged too.
	if (IsRandomLogEnabled())
		CLog("effect", __LINE__, LOG_RANDOM) << "i " << m_Value.ToFloat() << std::endl;
	if (CCountry* country = scope.FindCountry())
		country->SetTreasury(m_Value);
}

std::string CSetTreasuryEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return GetFixedValueText(scope, "TREASURY_EFFECT", m_Value);
}
