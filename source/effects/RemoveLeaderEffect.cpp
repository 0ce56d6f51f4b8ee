/*
 * Withdraws a leader from service, provided that both the leader and the scope's country are
 * found.
 */
#include "effects/RemoveLeaderEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "military/Leader.h"

void CRemoveLeaderEffect::Execute(CScriptScope& scope, int)
{
	CLeader* leader = FindLeader();
	CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr;
	if (leader == nullptr || country == nullptr)
		return;
	// He leaves his unit before the country drops him, and is disabled rather than deleted here.
	leader->Detach();
	country->RemoveLeader(leader);
	leader->SetEnabled(false);
}

std::string CRemoveLeaderEffect::GetText(CScriptScope&, const std::string&, int)
{
	return GetLeaderText("REMOVE_LEADER_EFFECT");
}
