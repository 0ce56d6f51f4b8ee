#include "military/NavalCombat.h"

#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/NavalCombatSide.h"
#include "script/Keywords.h"

void CNavalCombat::CreateSidesWithoutDice()
{
	SetSides(std::make_unique<CNavalCombatSide>(this, true), std::make_unique<CNavalCombatSide>(this, false));
}

void CNavalCombat::CreateSides()
{
	CreateSidesWithoutDice();
	GetAttacker()->RollDice(0);
	GetDefender()->RollDice(0);
}

int CNavalCombat::GetType() const
{
	return KEYWORD_NAVAL_COMBAT;
}

void CNavalCombat::SetLocation(CProvince* province)
{
	if (province != nullptr && province->GetTemplate() != nullptr)
		SetTerrain(province->GetTemplate()->GetTerrainCategory());
	CCombat::SetLocation(province);
}

bool CNavalCombat::CheckEnd()
{
	for (CCombatSide* side : {GetAttacker(), GetDefender()})
	{
		CSubUnitTypeCounts counts;
		side->GetTypeCounts(counts);
		if (!side->HasNoFrontStrength() && counts.GetTotal() >= 1)
			continue;
		EndBattle(!side->IsAttacker());
		side->RetreatAll();
		return true;
	}
	return false;
}
