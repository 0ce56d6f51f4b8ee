// The odds of an assault on a besieged fortress, from the strength estimates of both sides.
#include "military/Combat.h"

#include "map/Province.h"
#include "military/Army.h"
#include "military/CombatSide.h"
#include "rules/CombatStatistics.h"
#include "rules/Defines.h"
#include "rules/SubUnitType.h"

namespace
{
constexpr CFixedPoint ARTILLERY_WEIGHT = CFixedPoint::FromRaw(10);
constexpr CFixedPoint CAVALRY_WEIGHT = CFixedPoint::FromRaw(5);
constexpr CFixedPoint GARRISON_WEIGHT = CFixedPoint::FromRaw(30);
}

CFixedPoint CCombat::GetAssaultOdds() const
{
	// Without a province or an attacking side there is nothing to estimate, and the result is the
	// same raw -1 that an undefended fortress gives.
	if (m_Location == nullptr || m_AttackerSide == nullptr)
		return CFixedPoint::FromRaw(-1);
	CFixedPoint attack;
	int artillery = 0;
	int cavalry = 0;
	for (const CUnit* unit : m_AttackerSide->GetUnits())
	{
		attack += EstimateArmyStrength(*unit, m_Location, true);
		artillery += unit->GetStrengthOfType(SUBUNIT_ARTILLERY);
		cavalry += unit->GetStrengthOfType(SUBUNIT_CAVALRY);
	}
	// These terms come on top of the strength estimate. An artilleryman adds twice what a
	// cavalryman takes away, so 300 artillery and 600 cavalry cancel out.
	attack += ARTILLERY_WEIGHT * CFixedPoint(artillery) - CAVALRY_WEIGHT * CFixedPoint(cavalry);
	CFixedPoint defence = GARRISON_WEIGHT * m_Location->GetGarrison();
	for (const CUnit* unit : m_Location->GetUnits())
	{
		const CArmy* army = unit->AsArmy();
		// Other armies in the province, the besiegers among them, must not count towards the
		// defence.
		if (army != nullptr && army->IsHidden())
			defence += EstimateArmyStrength(*unit, m_Location, false);
	}
	// The fort works on both sides at once: a product of 0.2 leaves the attack 0.8 of its value
	// and raises the defence to 1.2, which cuts the odds to two thirds.
	const CFixedPoint fort = CFixedPoint(m_Location->GetFortLevel()) * NMilitary::COMBAT_DICE_FACTOR;
	attack = attack * (CFixedPoint(1) - fort);
	defence = defence * (CFixedPoint(1) + fort);
	defence = defence * (m_Location->GetBreach() > 0 ? NAI::BREACH_STRENGTH_MULTIPLIER : NAI::ASSAULT_STRENGTH_MULTIPLIER);
	return FixedQuotient(attack, defence);
}
