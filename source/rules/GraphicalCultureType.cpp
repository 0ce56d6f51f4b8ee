/*
 * Looks up a type's shown name through the localisation helpers.
 */
#include "rules/GraphicalCultureType.h"

#include "rules/Localise.h"

std::string CGraphicalCultureType::GetLocalisedName() const
{
	return LocaliseKey(m_Name);
}
