// How a country feeds its armies and navies from the supply areas and its ports each day.
#include "country/Country.h"

#include "map/Area.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Unit.h"
#include "rules/Defines.h"

#include <algorithm>

void CCountry::ResupplyUnits()
{
	for (CUnit* unit : m_Units)
	{
		const CArmy* army = unit->AsArmy();
		const bool hiddenBesieger = army != nullptr && army->IsHidden() && unit->IsInSiege();
		const int shortfall = hiddenBesieger ? 0 : unit->ConsumeSupply();
		CProvince* province = unit->GetLocation();
		if (province == nullptr)
			continue;
		if (army != nullptr)
		{
			CArea* area = province->GetArea();
			if (area == nullptr || !HasAccessTo(area->GetController(), true))
				continue;
			const int amount = std::clamp(unit->GetSupplyRoom(), 0, std::max(area->GetSupply(), 0));
			area->DrawSupply(amount);
			unit->AddSupply(amount - shortfall);
		}
		else if (province->IsLand() || IsInNavalRange(*province, NMilitary::NAVAL_SUPPLY_RANGE))
			unit->AddSupply(unit->GetSupplyRoom() - shortfall);
	}
}
