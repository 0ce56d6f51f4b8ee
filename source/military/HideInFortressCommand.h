// The order that sets whether an army shelters in the fortress where it stands; it hides there by its daily update,
// and one that leaves its shelter meets any enemy present.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CHideInFortressCommand : public CUnitCommandOf<CHideInFortressCommand>
{
public:
	CHideInFortressCommand();
	CHideInFortressCommand(const CUnit& object, bool hide);
	CHideInFortressCommand(const CHideInFortressCommand& other) = default;

	// The reference, "hide", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The unit exists and is not a garrison.
	bool IsValid() const override;
	// An army takes the switch; a navy is left as it is.
	void Execute() override;

private:
	bool m_Hide = false;
};
