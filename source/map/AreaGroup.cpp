#include "map/AreaGroup.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "map/Area.h"

#include <algorithm>

namespace
{
CCountry* ControllerOf(const CArea* area)
{
	const CCountryTag controller = area->GetController();
	return controller.IsValid() ? controller.GetCountry() : nullptr;
}
}

bool CAreaGroup::IsAlly(const CArea* area) const
{
	const CCountry* country = ControllerOf(area);
	const CArea* first = m_Areas.empty() ? nullptr : m_Areas.front();
	if (country == nullptr || first == nullptr)
		return false;
	const CRelation* relation = country->GetRelation(first->GetController().GetIndex());
	return relation != nullptr && relation->IsCoBelligerent();
}

void CAreaGroup::AddArea(CArea* start)
{
	// Depth first with an explicit stack, so a long chain of areas cannot exhaust the call stack.
	std::vector<CArea*> stack{start};
	while (!stack.empty())
	{
		CArea* area = stack.back();
		stack.pop_back();
		if (area->GetGroup() != nullptr)
			continue;
		area->SetGroup(this);
		if (CCountry* country = ControllerOf(area))
			country->AddProvinceMark(this);
		m_Areas.push_back(area);
		const auto& links = area->GetLinks();
		for (auto link = links.rbegin(); link != links.rend(); ++link)
		{
			if (link->area->GetGroup() == nullptr && IsAlly(link->area))
				stack.push_back(link->area);
		}
	}
}

bool CAreaGroup::RemoveArea(CArea* area)
{
	std::erase(m_Areas, area);
	if (area->GetGroup() == this)
		area->SetGroup(nullptr);
	if (!m_Areas.empty())
		return false;
	Release();
	return true;
}

void CAreaGroup::Release()
{
	// Every country, not only the members' controllers: an area that left may have listed the group already.
	for (CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country != nullptr)
			country->RemoveProvinceMark(this);
	}
	for (CArea* area : m_Areas)
		area->SetGroup(nullptr);
	m_Areas.clear();
}
