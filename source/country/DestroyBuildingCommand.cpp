/*
 * Takes a building out of a province, with the building and province id kept by the base command.
 */
#include "country/DestroyBuildingCommand.h"

#include "country/CommandFields.h"
#include "map/Province.h"
#include "script/Keywords.h"

CDestroyBuildingCommand::CDestroyBuildingCommand()
	: CBuildingCommand(KEYWORD_DESTROYBUILDING, nullptr, -1)
{
}

CDestroyBuildingCommand::CDestroyBuildingCommand(const CBuilding* building, int province)
	: CBuildingCommand(KEYWORD_DESTROYBUILDING, building, province)
{
}

bool CDestroyBuildingCommand::IsValid() const
{
	const CProvince* province = FindProvince();
	return GetBuilding() != nullptr && province != nullptr && province->HasBuilding(*GetBuilding());
}

void CDestroyBuildingCommand::Execute()
{
	// Neither the province nor the building is tested again, so IsValid must have passed on the
	// same state; it makes sure that the province holds the building.
	FindProvince()->RemoveBuilding(GetBuilding(), true);
}

CCommand* CDestroyBuildingCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
