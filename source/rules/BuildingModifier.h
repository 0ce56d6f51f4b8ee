// What a building adds to the province that holds it, named after the building in modifier breakdowns.
#pragma once

#include "rules/Modifier.h"

#include <string>

class CBuilding;

class CBuildingModifier : public CModifier
{
public:
	// Keeps the building's localised name as it is now.
	explicit CBuildingModifier(const CBuilding& building);

	// The building's localised name.
	std::string GetName() const override { return m_Name; }
	const CBuilding& GetBuilding() const { return m_Building; }

private:
	const CBuilding& m_Building;
	std::string m_Name;
};
