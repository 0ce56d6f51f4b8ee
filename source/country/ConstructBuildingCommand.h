// The order to raise a building in a province: its owner pays and the province's queue raises it when its months
// are over.
#pragma once

#include "network/Command.h"

class CBuilding;

class CConstructBuildingCommand : public CCommand
{
public:
	CConstructBuildingCommand();
	CConstructBuildingCommand(const CBuilding* building, int province);
	CConstructBuildingCommand(const CConstructBuildingCommand& other) = default;

	// After the base keys: "building" (its index) and "province".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// A real building for an owned province of the game that builds nothing now; a player's owner must have the
	// money, and a building of one per country must be the owner's first.
	bool IsValid() const override;
	// The machine leads the province's owner, who pays.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	const CBuilding* m_Building = nullptr;
	int m_Province = -1;
};
