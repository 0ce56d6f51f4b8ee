/*
 * Hands the scope country's provinces that are cores of the target to the target, through the
 * rebel manager's independence call. The ruler is looked at after that call, and not at all when
 * no province qualifies.
 */
#include "effects/ReleaseEffect.h"

#include "country/Country.h"
#include "country/Monarch.h"
#include "country/RebelManager.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Localise.h"

#include <memory>
#include <vector>

void CReleaseEffect::Execute(CScriptScope& scope, int)
{
	const CCountryTag other = GetTargetCountry(scope);
	const CCountry* country = scope.FindCountry();
	CCountry* released = other.GetCountry();
	// Comparing the pointers stops a country from being released from itself.
	if (country == nullptr || released == nullptr || released == country || other.IsRebel())
		return;
	const CGameState* state = CGameState::GetInstance();
	std::vector<int> provinces;
	for (int id : released->GetCoreProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		// Cores held by third countries stay where they are; ownership alone counts here, not
		// control.
		if (province != nullptr && province->GetOwner() == country->GetTag())
			provinces.push_back(id);
	}
	if (provinces.empty())
		return;
	CRebelManager::GetInstance()->GrantIndependence(other, provinces);
	if (!released->GetMonarch().IsRealMonarch())
		released->SetMonarch(nullptr);
}

std::string CReleaseEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountryTag other = GetTargetCountry(scope);
	const CCountry* released = other.GetCountry();
	// A tag without a country passes this test and still gives a line.
	if (released != nullptr && released->GetNumOwnedProvinces() > 0)
		return std::string();
	return Line(Localise1("RELEASE", "WHO", other.GetName()));
}
