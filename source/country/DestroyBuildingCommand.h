// The order to pull a building down: the one below it in its chain takes its place, and nothing is refunded.
#pragma once

#include "country/BuildingCommand.h"

class CDestroyBuildingCommand : public CBuildingCommand
{
public:
	CDestroyBuildingCommand();
	CDestroyBuildingCommand(const CBuilding* building, int province);
	CDestroyBuildingCommand(const CDestroyBuildingCommand& other) = default;

	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A real building that a province of the game holds.
	bool IsValid() const override;
};
