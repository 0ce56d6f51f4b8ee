#include "triggers/OwnedByTrigger.h"

#include "ai/CountryAI.h"
#include "core/Log.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"

bool COwnedByTrigger::Evaluate(CScriptScope& scope) const
{
	if (scope.GetProvinceId() == 0)
	{
		CLog("trigger", __LINE__, LOG_ERROR) << "owned_by trigger is not in a province scope" << std::endl;
		return false;
	}
	const CProvince* province = scope.FindProvince();
	return province != nullptr && province->GetOwner() == GetOther(scope, OTHER_SCOPE);
}

std::string COwnedByTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetKeyedLine("OWNED_BY", "NOT_OWNED_BY", negated, GetOther(scope, OTHER_SCOPE).GetName());
}

void COwnedByTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	if (scope.GetProvinceId() == 0)
		return;
	const bool named = GetOther(scope, OTHER_SCOPE) == ai.GetCountry();
	if (negated ? !named && Evaluate(scope) : named && !Evaluate(scope))
		ai.AddConquerWish(scope.GetProvinceId(), weight);
}
