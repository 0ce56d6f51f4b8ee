// The order that takes an army aboard a navy lying in the same province; the army keeps its place, and a selected
// army hands its place in the selection to the navy.
#pragma once

#include "military/UnitCommand.h"

class CArmy;
class CNavy;
class CUnit;

class CLoadUnitCommand : public CUnitCommandOf<CLoadUnitCommand>
{
public:
	CLoadUnitCommand();
	CLoadUnitCommand(const CArmy& army, const CNavy& navy);
	CLoadUnitCommand(const CLoadUnitCommand& other) = default;

	// "unit" (the army), "navy", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The machine may act for the army and for the navy.
	bool IsAllowedFrom(int32_t machine) const override;
	// The unit is an army, the navy exists and can take it.
	bool IsValid() const override;
	// An army not yet aboard goes aboard.
	void Execute() override;

private:
	CNavy* ResolveNavy() const;

	CObjectRef m_Navy;
};
