#include "military/Navy.h"

#include "military/Army.h"

CNavy::~CNavy()
{
	for (CArmy* army : m_Armies)
		army->SetTransport(nullptr);
	m_Armies.ListClear();
}

void CNavy::AddArmy(CArmy* army)
{
	if (army->GetTransport() == this)
		return;
	if (CNavy* other = army->GetTransport())
		other->RemoveArmy(army);
	m_Armies.PushBack(army);
	army->SetTransport(this);
}

void CNavy::RemoveArmy(CArmy* army)
{
	if (army->GetTransport() != this)
		return;
	m_Armies.RemoveValue(army);
	army->SetTransport(nullptr);
}
