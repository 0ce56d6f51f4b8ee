// The order that moves an army or a navy: to target provinces in turn, each planned from where the previous
// leaves off under the basic, safe or retreat policy, or along a path found already.
#pragma once

#include "core/List.h"
#include "military/UnitCommand.h"

#include <vector>

class CProvince;
class CUnit;

class CMoveOrderCommand : public CUnitCommandOf<CMoveOrderCommand>
{
public:
	CMoveOrderCommand();
	// To the provinces in order; clear replaces the unit's path, safe and avoid choose the policy.
	CMoveOrderCommand(const CUnit& unit, const std::vector<int>& provinces, bool clear, bool safe, bool avoid);
	// Along the path, replacing the unit's.
	CMoveOrderCommand(const CUnit& unit, const std::vector<int>& path);
	CMoveOrderCommand(const CMoveOrderCommand& other) = default;

	// "unit", "province" and "path" when not empty, "location", the three flags when set; then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The unit exists, the order names a target or a path of provinces of the game, a unit held in its battle
	// has fought its minimum days, and each target is one the unit may go to from where it stands.
	bool IsValid() const override;
	// A carried army in a port leaves its navy first; then the path is set, or each target planned.
	void Execute() override;

	const std::vector<int>& GetProvinces() const { return m_Provinces; }
	const std::vector<int>& GetPath() const { return m_Path; }
	bool IsClear() const { return m_Clear; }
	bool IsSafe() const { return m_Safe; }
	bool IsAvoid() const { return m_Avoid; }

	// The way an order with these flags plans for the unit to the target: from its location (with clear, or
	// without a destination) or from its destination, under the retreat (avoid), safe or basic policy. False where
	// there is none.
	static bool FindRoute(const CUnit& unit, const CProvince& target, bool clear, bool safe, bool avoid, CList<int>& path);

private:
	// The way from the unit's location (with clear, or without a destination) or from its destination to the
	// province; a target without a way is dropped.
	void PlanMoveTo(int province, bool clear) const;

	std::vector<int> m_Provinces;
	std::vector<int> m_Path;
	bool m_Clear = false;
	bool m_Safe = false;
	bool m_Avoid = false;
	// Where the unit stood when the order was given; carried, not used.
	int m_Location = 0;
};
