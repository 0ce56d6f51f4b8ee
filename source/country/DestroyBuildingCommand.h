// The order to pull a building down: the one below it in its chain takes its place, and nothing is refunded.
#pragma once

#include "network/Command.h"

class CBuilding;

class CDestroyBuildingCommand : public CCommand
{
public:
	CDestroyBuildingCommand();
	CDestroyBuildingCommand(const CBuilding* building, int province);
	CDestroyBuildingCommand(const CDestroyBuildingCommand& other) = default;

	// After the base keys: "building" (its index) and "province".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// A real building that a province of the game holds.
	bool IsValid() const override;
	// The machine leads the province's owner.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	const CBuilding* m_Building = nullptr;
	int m_Province = -1;
};
