/*
 * Sets up the modifier once from its building, which it keeps by reference, so the building must
 * outlive it.
 */
#include "rules/BuildingModifier.h"

#include "rules/Building.h"

CBuildingModifier::CBuildingModifier(const CBuilding& building)
	: m_Building(building)
	, m_Name(building.GetLocalisedName())
{
}
