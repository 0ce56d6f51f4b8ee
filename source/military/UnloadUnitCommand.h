// The order that sets a carried army ashore in the port where its navy lies; the army stays in its province.
#pragma once

#include "network/Command.h"
#include "script/ObjectRef.h"

class CUnit;

class CUnloadUnitCommand : public CCommand
{
public:
	CUnloadUnitCommand();
	explicit CUnloadUnitCommand(const CUnit& unit);
	CUnloadUnitCommand(const CUnloadUnitCommand& other) = default;

	// "unit", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The unit is an army carried by a navy, in a land province.
	bool IsValid() const override;
	// The army leaves its navy; a selected army stays selected as a land unit.
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsAllowedFrom(int32_t machine) const override;

private:
	CObjectRef m_Unit;
};
