#include "triggers/CanSpawnRebelsTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/RebelType.h"
#include "rules/RebelTypeDatabase.h"

namespace
{
// A weight at or below this is no chance to rise.
constexpr CFixedPoint MIN_SPAWN_WEIGHT = CFixedPoint::FromRaw(10);
}

bool CCanSpawnRebelsTrigger::Evaluate(CScriptScope& scope) const
{
	const CRebelType* type = FindType();
	const CProvince* province = GetProvinceOf(scope.GetProvinceId());
	if (type == nullptr || province == nullptr)
		return false;
	// The weight is asked as a rising asks it: for the owner, in a scope of its own that is its own THIS.
	CScriptScope weighed;
	weighed.SetCountry(province->GetOwner());
	weighed.SetProvinceId(province->GetId());
	return type->GetSpawnChance(weighed) > MIN_SPAWN_WEIGHT;
}

std::string CCanSpawnRebelsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	const CRebelType* type = FindType();
	if (type == nullptr)
		return std::string();
	return GetKeyedLine("CAN_SPAWN_REBELS", "CANT_SPAWN_REBELS", negated, type->GetTitle());
}

const CRebelType* CCanSpawnRebelsTrigger::FindType() const
{
	return CRebelTypeDatabase::GetInstance()->GetRebelType(GetName());
}
