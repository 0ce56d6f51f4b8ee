// The order to raise a building in a province: its owner pays and the province's queue raises it when its months
// are over.
#pragma once

#include "country/BuildingCommand.h"

class CConstructBuildingCommand : public CBuildingCommand
{
public:
	CConstructBuildingCommand();
	CConstructBuildingCommand(const CBuilding* building, int province);
	CConstructBuildingCommand(const CConstructBuildingCommand& other) = default;

	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A real building for an owned province of the game that builds nothing now; a player's owner must have the
	// money, and a building of one per country must be the owner's first.
	bool IsValid() const override;
};
