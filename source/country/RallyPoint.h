// A province where a country gathers its newly raised units: land rally points gather armies, naval ones navies,
// and a merging rally point joins arrivals to the units already there. Saved with the country.
#pragma once

#include "core/IdPair.h"
#include "script/Persistent.h"

#include <vector>

class CCountryTag;
class CProvince;
class CUnit;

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
	// Adds a unit on its way here once, when it exists and is of this point's kind (navies to naval points).
	void AddUnit(const CIdPair& unit);
	// Units of the list still marching here stop where they are: the point is going away.
	void StopUnitsHeadingHere() const;
	// Drops the units that arrived, were lost or went elsewhere; a merging point merges each arrival with the
	// owner's largest unit there that still fits the supply limit with it (the strongest fleet for navies).
	void DailyUpdate(const CCountryTag& owner);

private:
	// The owner's unit here that the arrival joins: the strongest fleet, or the largest army that still fits the
	// supply limit with it (the later one on ties); null for none.
	CUnit* FindMergeTarget(CUnit& arrival, const CCountryTag& owner) const;
	// Merges the arrival into the target found for it; a merged arrival leaves the game at once.
	void MergeArrival(CUnit& arrival, const CCountryTag& owner) const;
	void Remember(const CIdPair& unit);

	int m_Province = 0;
	bool m_Merge = true;
	std::vector<CIdPair> m_Units;
	bool m_Naval = false;
};

// Whether the country's units may gather in the province: they may enter it, and a naval point needs an owned port.
bool CanPlaceRallyPoint(bool naval, const CCountryTag& country, const CProvince& province);
