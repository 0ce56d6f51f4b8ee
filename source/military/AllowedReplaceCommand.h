// The order that sets whether a unit takes reinforcements: the default its daily check copies into its permission.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CAllowedReplaceCommand : public CUnitCommandOf<CAllowedReplaceCommand>
{
public:
	CAllowedReplaceCommand();
	CAllowedReplaceCommand(const CUnit& object, bool allowedReplace);
	CAllowedReplaceCommand(const CAllowedReplaceCommand& other) = default;

	// The reference, "allowed_replace", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The unit exists.
	bool IsValid() const override;
	// The unit's reinforcement default takes the value.
	void Execute() override;

private:
	bool m_AllowedReplace = false;
};
