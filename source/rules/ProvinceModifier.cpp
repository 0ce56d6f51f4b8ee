/*
 * Names the owner of a province's modifier, allowing for none.
 */
#include "rules/ProvinceModifier.h"

std::string CProvinceModifier::GetOwnerName() const
{
	return m_Owner != nullptr ? m_Owner->GetName() : std::string();
}
