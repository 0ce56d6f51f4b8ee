// The order that disbands an army or a navy: the owner hears of it, the country gets the manpower of its regiments
// back, and the unit (with the armies a navy carries) leaves the game.
#pragma once

#include "network/Command.h"
#include "script/ObjectRef.h"

class CUnit;

class CDisbandUnitCommand : public CCommand
{
public:
	CDisbandUnitCommand();
	explicit CDisbandUnitCommand(const CUnit& unit);
	CDisbandUnitCommand(const CDisbandUnitCommand& other) = default;

	// "unit", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The unit exists and is not in combat.
	bool IsValid() const override;
	// The news for the local player, the refund, the removal.
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsAllowedFrom(int32_t machine) const override;

private:
	CObjectRef m_Unit;
};
