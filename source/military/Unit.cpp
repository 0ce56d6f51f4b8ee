#include "military/Unit.h"

#include "map/Province.h"
#include "military/SubUnit.h"

#include <algorithm>

CUnit::~CUnit()
{
	for (CSubUnit* subUnit : m_SubUnits)
		delete subUnit;
	m_SubUnits.clear();
	if (m_Location != nullptr)
		m_Location->GetUnits().RemoveValue(this);
}

void CUnit::SetLocation(CProvince* province, bool)
{
	if (m_Location != nullptr)
		m_Location->GetUnits().RemoveValue(this);
	m_Location = province;
	if (m_Location != nullptr)
		m_Location->GetUnits().PushBack(this);
}

void CUnit::AddSubUnits(const std::vector<CSubUnit*>& subUnits)
{
	for (CSubUnit* subUnit : subUnits)
	{
		subUnit->SetUnit(this);
		m_SubUnits.push_back(subUnit);
	}
}

void CUnit::RemoveSubUnit(CSubUnit* subUnit)
{
	const auto found = std::find(m_SubUnits.begin(), m_SubUnits.end(), subUnit);
	if (found == m_SubUnits.end())
		return;
	m_SubUnits.erase(found);
	subUnit->SetUnit(nullptr);
}

// Attrition and reinforcement come with the supply of units; until then no unit loses men by the day.
CFixedPoint CUnit::DailyAttritionAndReinforcement(bool)
{
	return CFixedPoint();
}
