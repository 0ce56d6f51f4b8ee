// A province where a country gathers its newly raised units: land rally points gather armies, naval ones navies,
// and a merging rally point joins arrivals to the units already there. Saved with the country.
#pragma once

#include "core/IdPair.h"
#include "script/Persistent.h"

#include <vector>

class CRallyPoint : public CPersistent
{
public:
	// The reader's rally point: province 0, merging, for armies.
	CRallyPoint() = default;
	CRallyPoint(int province, bool merge, bool naval) : m_Province(province), m_Merge(merge), m_Naval(naval) {}

	// "province_id", "merge_at_rally_point", one "unit" id block per unit on its way, "is_naval".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	int GetProvince() const { return m_Province; }
	bool IsMerging() const { return m_Merge; }
	void SetMerging(bool merge) { m_Merge = merge; }
	bool IsNaval() const { return m_Naval; }
	// The units sent here that have not arrived yet.
	const std::vector<CIdPair>& GetUnits() const { return m_Units; }
	// Adds a unit on its way here once.
	void AddUnit(const CIdPair& unit);

private:
	int m_Province = 0;
	bool m_Merge = true;
	std::vector<CIdPair> m_Units;
	bool m_Naval = false;
};
