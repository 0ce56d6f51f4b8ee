// The order that stops a unit: its path and progress are cleared. A retreating unit may not be stopped, unless it
// is an army hidden in its fortress.
#pragma once

#include "network/Command.h"
#include "script/ObjectRef.h"

class CUnit;

class CCancelMovementCommand : public CCommand
{
public:
	CCancelMovementCommand();
	explicit CCancelMovementCommand(const CUnit& unit);
	CCancelMovementCommand(const CCancelMovementCommand& other) = default;

	// "unit", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The unit exists and does not retreat, or is an army hidden in its fortress.
	bool IsValid() const override;
	// The unit stops where it stands.
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsAllowedFrom(int32_t machine) const override;

private:
	CObjectRef m_Unit;
};
