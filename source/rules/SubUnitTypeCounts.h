// Per-type totals of regiments and ships, a current and a maximum figure for each sub-unit type: strengths of a unit, losses of a battle side.
#pragma once

#include "rules/SubUnitType.h"
#include "script/Persistent.h"

class CSubUnitTypeCounts : public CPersistent
{
public:
	CSubUnitTypeCounts() = default;

	// Each type whose maximum is not 0, as its keyword and a block of current and maximum.
	void WriteMembers(CScriptWriter& writer) const override;
	// A type keyword and its block of two integers; other keys are passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;

	int GetCurrent(int type) const { return m_Current[type]; }
	int GetMaximum(int type) const { return m_Maximum[type]; }
	void SetCurrent(int type, int value) { m_Current[type] = value; }
	void SetMaximum(int type, int value) { m_Maximum[type] = value; }

	int GetTotal() const;
	int GetMaximumTotal() const;
	int GetLandTotal() const;
	int GetNavalTotal() const;
	// Guard, infantry, militia and light infantry.
	int GetInfantryTotal() const;

	// Adds the other record's current figures; the maximum figures stay.
	void AddCurrent(const CSubUnitTypeCounts& other);
	void Add(const CSubUnitTypeCounts& other);
	void ResetToMaximum();

private:
	static int Sum(const int* values, int first, int last);

	int m_Current[NUM_SUBUNIT_TYPES] = {};
	int m_Maximum[NUM_SUBUNIT_TYPES] = {};
};
