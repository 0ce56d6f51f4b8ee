// The King's service to its defence plans' sieges: where the odds are good and nobody comes to the fortress's
// help, the besiegers storm it.
#include "ai/AIKing.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/AssaultCommand.h"
#include "military/Combat.h"
#include "military/CombatManager.h"
#include "military/CombatSide.h"
#include "military/Unit.h"
#include "rules/Defines.h"

#include <algorithm>
#include <vector>

namespace
{
// The sub-unit type of artillery.
constexpr int ARTILLERY_TYPE = 5;
}

// Works in two passes: it first gathers each province once, however many of the units lie before
// it, then puts every siege through a row of tests. The result is true when at least one assault
// was ordered.
bool CAIKing::ChooseAssaultSiege(const CUnitList& units)
{
	std::vector<CProvince*> provinces;
	for (const CUnit* unit : units)
	{
		CProvince* location = unit->GetLocation();
		if (unit->IsInSiege() && location != nullptr &&
			std::find(provinces.begin(), provinces.end(), location) == provinces.end())
			provinces.push_back(location);
	}
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return false;
	CCombatManager& manager = CGameState::GetInstance()->GetCombatManager();
	bool ordered = false;
	for (CProvince* province : provinces)
	{
		CCombat* siege = province->GetSiege();
		// The siege must still be known to the combat manager before anything is read from it.
		if (siege == nullptr || !manager.HasCombat(siege) || siege->GetAttacker() == nullptr)
			continue;
		if (siege->GetMainAttacker().GetIndex() != GetCountryTag().GetIndex() || province->GetBattle() != nullptr)
			continue;
		if (province->GetTemplate() != nullptr && province->GetTemplate()->IsIslandFort() && !province->IsBlockaded())
			continue;
		if (GetHostileStrengthAround(*province) >= 1)
			continue;
		// Raw values count thousandths, so a land morale of 3.000 is 3000 raw and the besiegers
		// need at least 1.500.
		const CFixedPoint halfMorale = CFixedPoint::FromRaw(country->GetLandMorale().GetRaw() * 500 / 1000);
		if (siege->GetAttacker()->GetMorale() < halfMorale)
			continue;
		const CFixedPoint odds = siege->GetAssaultOdds();
		if (odds < NAI::MIN_ASSAULT_ODDS)
			continue;
		const CUnitList& attackers = siege->GetAttacker()->GetUnits();
		const bool breached = province->GetBreach() > 0;
		// Weak artillery speaks for storming. A fort of level 2 sets the mark at 1000: with more
		// guns than that and no breach, the siege goes on unless the odds reach twice the minimum.
		const bool weakArtillery = CFixedPoint(province->GetFortLevel() * 500) >= attackers.GetStrengthOfTypeFixed(ARTILLERY_TYPE);
		const bool greatOdds = odds >= CFixedPoint::FromRaw(NAI::MIN_ASSAULT_ODDS.GetRaw() * 2);
		if (!breached && !weakArtillery && !greatOdds)
			continue;
		for (const CUnit* unit : attackers)
		{
			// The besiegers may include other countries' units, so the order goes through the
			// first of our own, and the break keeps it to one command per siege.
			if (unit->GetCountry().GetIndex() == GetCountryTag().GetIndex())
			{
				PostCommand(new CAssaultCommand(*unit));
				ordered = true;
				break;
			}
		}
	}
	return ordered;
}
