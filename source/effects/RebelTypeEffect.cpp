/*
 * Starts a rising in the scope's province, or describes it, and does nothing when there is no
 * province.
 */
#include "effects/RebelTypeEffect.h"

#include "country/CountryTag.h"
#include "country/RebelManager.h"
#include "effects/CreateRevoltEffect.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/RebelType.h"

void CRebelTypeEffect::Execute(CScriptScope& scope, int)
{
	if (CProvince* province = scope.FindProvince())
	{
		// GetText asks the same function with the same value, so the size described matches the
		// size that rises as long as the province is unchanged.
		const int size = CCreateRevoltEffect::GetRebelSize(*province, m_Value);
		CRebelManager::GetInstance()->StartRising(*province, m_RebelType, size, CCountryTag());
	}
}

std::string CRebelTypeEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return std::string();
	return CCreateRevoltEffect::GetRebelText(scope, "CREATE_REBELS",
		CCreateRevoltEffect::GetRebelSize(*province, m_Value), true, m_RebelType->GetTitle());
}
