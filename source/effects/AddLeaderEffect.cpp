/*
 * Looks up the leader through the base class, enables it and then hands it to the scope's country;
 * without both a leader and a country nothing changes.
 */
#include "effects/AddLeaderEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "military/Leader.h"

void CAddLeaderEffect::Execute(CScriptScope& scope, int)
{
	CLeader* leader = FindLeader();
	CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr;
	if (leader == nullptr || country == nullptr)
		return;
	leader->SetEnabled(true);
	country->AddLeader(leader, false, true);
}

std::string CAddLeaderEffect::GetText(CScriptScope&, const std::string&, int)
{
	return GetLeaderText("ADD_LEADER_EFFECT");
}
