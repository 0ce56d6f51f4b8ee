// The order that sets whether a unit tries to slip away from enemies that would catch it.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CEvadingCommand : public CUnitCommandOf<CEvadingCommand>
{
public:
	CEvadingCommand();
	CEvadingCommand(const CUnit& object, bool evading);
	CEvadingCommand(const CEvadingCommand& other) = default;

	// The reference, "evading", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The unit exists.
	bool IsValid() const override;
	// The unit's evading switch takes the value.
	void Execute() override;

private:
	bool m_Evading = false;
};
