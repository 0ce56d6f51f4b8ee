/*
 * Keeps one wished-for building waiting until it can be paid for. SetTarget has to come first,
 * because TryToBuild gives up without a province or building. TryToBuild takes the money from the
 * King before calling Succeed, which posts the command and then ends the plan. OnWarJoined fails
 * an active plan as soon as its country is on either side of the new war.
 */
#include "ai/AIPlanBuilding.h"

#include "ai/AIEventTable.h"
#include "ai/AIKing.h"
#include "ai/CountryAI.h"
#include "country/ConstructBuildingCommand.h"
#include "country/Country.h"
#include "map/Province.h"
#include "rules/Building.h"

void CAIPlanBuilding::SetTarget(CAIAgent* parent, CProvince* province, const CBuilding* building)
{
	SetParent(parent);
	m_Province = province;
	m_Building = building;
}

void CAIPlanBuilding::Activate()
{
	CAIPlan::Activate();
	SetPriority(PRIORITY);
	Subscribe(CAIEventTable::ROW_WAR_JOINED, true);
}

void CAIPlanBuilding::Stop()
{
	Unsubscribe(CAIEventTable::ROW_WAR_JOINED);
	CAIPlan::Stop();
}

void CAIPlanBuilding::Succeed()
{
	if (m_Building != nullptr && m_Province != nullptr)
		PostCommand(new CConstructBuildingCommand(m_Building, m_Province->GetId()));
	CAIPlan::Succeed();
}

void CAIPlanBuilding::OnWarJoined(const CCountryTag& country, const CCountryTag& opponent)
{
	const int own = GetCountryTag().GetIndex();
	if (IsActive() && (country.GetIndex() == own || opponent.GetIndex() == own))
		Fail();
}

bool CAIPlanBuilding::TryToBuild()
{
	SetPriority(PRIORITY);
	CCountry* country = GetCountryTag().GetCountry();
	CAIKing* king = dynamic_cast<CAIKing*>(GetKing());
	if (country == nullptr || king == nullptr || m_Building == nullptr || m_Province == nullptr)
		return false;
	const CCountryAI& memory = country->GetCountryAI();
	if (memory.NeedsMilitary())
		return false;
	if (!country->CanBuildBuilding(*m_Building, *m_Province))
	{
		Fail();
		return false;
	}
	const int wish = memory.GetBuildingWish(m_Building->GetName(), m_Province->GetId()) +
					 memory.GetBuildingWish(m_Building->GetName(), 0);
	// The reserve may be touched when no treasury wish stands, or when the wish is for this
	// building, here or under province 0.
	const bool fromReserve = king->GetTreasuryWish() == 0 || wish > 0;
	float money = king->GetSpendableMoney();
	if (fromReserve)
		money += king->GetReservedMoney();
	const float cost = country->GetBuildingCost(*m_Building).ToFloat();
	if (money <= cost)
		return false;
	if (!fromReserve)
		king->SpendSpendableMoney(cost);
	else
	{
		king->SpendReservedMoney(cost);
		// A reserve of 100 against a cost of 120 falls to -20: the spendable money covers the 20
		// before the reserve returns to zero.
		if (king->GetReservedMoney() < 0.0f)
		{
			king->SpendSpendableMoney(-king->GetReservedMoney());
			king->SetReservedMoney(0.0f);
		}
		if (wish > 0)
			king->SpendTreasuryWish(static_cast<int>(cost));
	}
	Succeed();
	return true;
}
