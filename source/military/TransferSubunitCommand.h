// The order that moves one regiment or ship into another unit standing in the same province, with its share of
// supply; a ship brings its days at sea when they are more than the target's.
#pragma once

#include "core/IdPair.h"
#include "military/UnitCommand.h"

class CSubUnit;
class CUnit;

class CTransferSubunitCommand : public CUnitCommandOf<CTransferSubunitCommand>
{
public:
	CTransferSubunitCommand();
	// Into the unit of that id.
	CTransferSubunitCommand(const CIdPair& target, const CSubUnit& subUnit, bool clientOnly);
	CTransferSubunitCommand(const CTransferSubunitCommand& other) = default;

	// "unit" (the target's id), "sub_unit", "client_only" when set, then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The machine may act for the sub-unit's unit and for the target.
	bool IsAllowedFrom(int32_t machine) const override;
	// Not client-only (a transfer that ran on some machines only would split the game); the sub-unit and the target
	// exist.
	bool IsValid() const override;
	// When the target's country allows it, the sub-unit moves; a target left with one sub-unit outside a siege
	// looks for a fight where it stands.
	void Execute() override;

	// The target is not fighting; a regiment goes to an army, a ship to a navy; the sub-unit's unit is not fighting
	// and stands in the target's province.
	static bool CanTransferSubUnit(const CSubUnit& subUnit, const CUnit& target);

protected:
	int GetReferenceKey() const override;

private:
	CObjectRef m_Target;
	bool m_ClientOnly = false;
};
