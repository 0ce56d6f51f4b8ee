// The order that sets whether a unit marches on its own to battles fought nearby; the country needs the idea that
// allows it, whichever way the switch goes.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CMarchToGunsCommand : public CUnitCommandOf<CMarchToGunsCommand>
{
public:
	CMarchToGunsCommand();
	CMarchToGunsCommand(const CUnit& object, bool march);
	CMarchToGunsCommand(const CMarchToGunsCommand& other) = default;

	// The reference, "march", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The unit exists and its country may march to the sound of the guns.
	bool IsValid() const override;
	// The unit's march-to-guns switch takes the value.
	void Execute() override;

private:
	bool m_March = false;
};
