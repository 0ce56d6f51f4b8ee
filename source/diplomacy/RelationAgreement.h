// A relation value the history sets between two countries, both ways, from its start date.
#pragma once

#include "diplomacy/Agreement.h"

class CRelationAgreement : public CAgreement
{
public:
	// Its end date is set and has passed.
	bool IsExpired() const override;
	int GetType() const override;
	// Sets the relation of the two countries to the value, both ways, unless the agreement has ended.
	void Apply() override;
	// The relation keeps its value.
	void Remove() override {}
	// "value", then the agreement's keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	int GetValue() const { return m_Value; }

private:
	int m_Value = 0;
};
