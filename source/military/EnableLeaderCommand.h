// The order that makes a leader available for command, or sets one aside.
#pragma once

#include "military/UnitCommand.h"

class CEnableLeaderCommand : public CUnitCommandOf<CEnableLeaderCommand>
{
public:
	CEnableLeaderCommand();
	CEnableLeaderCommand(const CEnableLeaderCommand& other) = default;

	// The base keys, "enable", "leader" when it is found now.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The leader exists (the placeholder is not one).
	bool IsValid() const override;
	// The leader's enable switch takes the value.
	void Execute() override;

protected:
	int GetReferenceKey() const override;

private:
	bool m_Enable = false;
};
