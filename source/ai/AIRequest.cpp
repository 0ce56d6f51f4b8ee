#include "ai/AIRequest.h"

#include "ai/AIKing.h"
#include "ai/AIPlan.h"
#include "core/List.h"
#include "country/Country.h"
#include "map/Area.h"
#include "map/Province.h"

#include <algorithm>

namespace
{
// The King the giver answers to, when the giver is an active plan that asks again for what it gave away.
CAIKing* KingToAskAgain(CAIAgent& giver)
{
	if (!giver.IsActive() || !giver.IsPlan())
		return nullptr;
	return dynamic_cast<CAIKing*>(giver.GetOwner());
}

// The map distance in whole units.
float Distance(const CProvince& from, const CProvince& to)
{
	return from.GetDistanceTo(to).ToFloat();
}

// What handing over the province costs the plan that works at the target.
float PlaceCost(const CProvince& target, const CProvince& place, bool ports)
{
	float cost = Distance(target, place);
	const CArea* targetArea = target.GetArea();
	const CArea* area = place.GetArea();
	if (ports)
	{
		if (targetArea != nullptr && area != nullptr && area != targetArea)
			cost += 1000000.0f;
		return cost;
	}
	if (place.GetSiege() != nullptr)
		cost += 250000.0f;
	if (area != targetArea)
		cost += targetArea == nullptr || (area != nullptr && area->BordersArea(targetArea)) ? 40000.0f : 4000000.0f;
	return cost;
}
}

void CAIRequest::Orphan()
{
	if (m_Plan != nullptr && m_Plan->GetRequest(m_Kind) == this)
		m_Plan->SetRequest(m_Kind, nullptr);
	m_Plan = nullptr;
}

CCountry* CAIRequest::CountryToFillFrom(const CAIKing& king)
{
	if (m_Plan == nullptr)
		return nullptr;
	if (!m_Plan->IsActive())
	{
		Orphan();
		return nullptr;
	}
	CCountry* country = king.GetCountryTag().GetCountry();
	if (country == nullptr || country->GetUnits().IsEmpty() || m_Target == nullptr)
		return nullptr;
	return country;
}

void CAIRequest::FillAmountFrom(CAIAgent& giver)
{
	const bool manpower = m_Kind == KIND_MANPOWER;
	const float take = std::min(m_Amount, manpower ? giver.GetManpower() : giver.GetMoney());
	if (!(take > 0.0f) || m_Plan == nullptr)
		return;
	SetAmount(m_Amount - take);
	if (manpower)
		giver.TransferManpower(m_Plan, take);
	else
		giver.TransferMoney(m_Plan, take);
	if (CAIKing* king = KingToAskAgain(giver))
	{
		if (manpower)
			king->RequestManpower(giver.AsPlan(), take);
		else
			king->RequestMoney(giver.AsPlan(), take);
	}
}

void CAIRequest::FillPlaceFrom(CAIAgent& giver, bool ports)
{
	CList<CProvince*>* places = ports ? giver.GetPorts() : giver.GetProvinces();
	if (m_Target == nullptr || m_Plan == nullptr || places == nullptr || places->IsEmpty())
		return;
	CProvince* best = nullptr;
	float bestCost = 0.0f;
	for (CProvince* place : *places)
	{
		if (ports && place->GetSiege() != nullptr)
			continue;
		const float cost = PlaceCost(*m_Target, *place, ports);
		if (best == nullptr || cost < bestCost)
		{
			best = place;
			bestCost = cost;
		}
	}
	if (best == nullptr)
		return;
	Clear();
	if (ports)
		giver.TransferPort(m_Plan, best);
	else
		giver.TransferProvince(m_Plan, best);
	// A plan without a naval target has nowhere to ask for a new place near: it asks for none.
	CAIKing* king = KingToAskAgain(giver);
	CProvince* near = king != nullptr ? giver.AsPlan()->GetNavalTarget() : nullptr;
	if (near == nullptr)
		return;
	if (ports)
		king->RequestPort(giver.AsPlan(), near);
	else
		king->RequestProvince(giver.AsPlan(), near);
}
