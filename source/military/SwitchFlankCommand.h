// The order that moves a regiment or ship to another flank of its unit: centre, left, right or reserves.
#pragma once

#include "military/UnitCommand.h"

class CSubUnit;

class CSwitchFlankCommand : public CUnitCommandOf<CSwitchFlankCommand>
{
public:
	CSwitchFlankCommand();
	CSwitchFlankCommand(const CSubUnit& subUnit, int flank);
	CSwitchFlankCommand(const CSwitchFlankCommand& other) = default;

	// The reference, "flank", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The sub-unit exists and the flank is one of the four.
	bool IsValid() const override;
	// The sub-unit leaves its place and is appended at the end of the flank.
	void Execute() override;

protected:
	int GetReferenceKey() const override;

private:
	int m_Flank = 0;
};
