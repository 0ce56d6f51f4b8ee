/*
 * Keeps the province a naval plan aims at, resetting the plan's priority whenever a target is set,
 * and finds its Admiral by checking the parent's kind before the cast.
 */
#include "ai/AINavalPlan.h"

#include "ai/AIAdmiral.h"
#include "map/Province.h"

int CAINavalPlan::GetTarget() const
{
	return m_Target != nullptr ? m_Target->GetId() : 0;
}

void CAINavalPlan::SetTarget(CProvince* province)
{
	ResetPriority();
	m_Target = province;
}

CAIAdmiral* CAINavalPlan::GetAdmiral() const
{
	CAIAgent* parent = GetParent();
	return parent != nullptr && parent->IsAdmiral() ? static_cast<CAIAdmiral*>(parent) : nullptr;
}
