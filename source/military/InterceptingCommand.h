// The order that sets whether a unit goes after enemies that pass nearby.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CInterceptingCommand : public CUnitCommandOf<CInterceptingCommand>
{
public:
	CInterceptingCommand();
	CInterceptingCommand(const CUnit& object, bool intercepting);
	CInterceptingCommand(const CInterceptingCommand& other) = default;

	// The reference, "intercepting", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The unit exists.
	bool IsValid() const override;
	// The unit's intercepting switch takes the value.
	void Execute() override;

private:
	bool m_Intercepting = false;
};
