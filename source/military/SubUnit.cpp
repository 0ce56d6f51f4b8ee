#include "military/SubUnit.h"

#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"

CSubUnit::CSubUnit()
	: m_Template(CBrigadeDatabase::GetInstance()->GetDefaultBrigade())
{
}

bool CSubUnit::IsLand() const
{
	return m_Template->IsLand();
}

int CSubUnit::GetStrengthInt() const
{
	const int raw = m_Strength.GetRaw();
	return raw / 1000 + (raw % 1000 > 0 ? 1 : 0);
}
