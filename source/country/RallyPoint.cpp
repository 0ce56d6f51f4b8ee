/*
 * Keeps the ids of units marching to a gathering province and settles them day by day. Ids are
 * stored rather than pointers, so each use looks the unit up again and copes with one that is
 * gone. AddUnit and ReadMember fill the list through Remember, DailyUpdate thins it and hands
 * arrivals to MergeArrival, and StopUnitsHeadingHere halts those still on the march.
 */
#include "country/RallyPoint.h"

#include "country/Country.h"
#include "map/Province.h"
#include "military/MergeUnitsCommand.h"
#include "military/Unit.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// Rally points of a save or a peer name at most this many units on their way.
constexpr std::size_t MAX_UNITS = 4096;

CUnit* FindRallyUnit(const CIdPair& id)
{
	return id.IsNull() ? nullptr : dynamic_cast<CUnit*>(FindObjectById(id));
}

// A unit's men counted in full regiments of a thousand, the measure of a province's supply limit.
CFixedPoint RegimentsOf(const CUnit& unit)
{
	// Dividing the raw value keeps the fraction: 12500 men become 12.5 regiments.
	return CFixedPoint::FromRaw(unit.GetTotalStrength().GetRaw() / 1000);
}

bool IsHeadingTo(const CUnit& unit, int province)
{
	const CProvince* destination = unit.GetDestination();
	return destination != nullptr && destination->GetId() == province;
}
}

void CRallyPoint::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_PROVINCE_ID, m_Province);
	writer.WriteBool(KEYWORD_MERGE_AT_RALLY_POINT, m_Merge);
	for (const CIdPair& unit : m_Units)
		writer.WriteId(KEYWORD_UNIT, unit);
	writer.WriteBool(KEYWORD_IS_NAVAL, m_Naval);
}

void CRallyPoint::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_PROVINCE_ID:
		reader.ReadInt(m_Province);
		break;
	case KEYWORD_MERGE_AT_RALLY_POINT:
		m_Merge = reader.GetValueText() == "yes";
		break;
	case KEYWORD_IS_NAVAL:
		m_Naval = reader.GetValueText() == "yes";
		break;
	case KEYWORD_UNIT:
	{
		// ReadId runs before the size test, so an id block past the cap is still consumed and then
		// dropped.
		CIdPair unit;
		// The units of a save are read after the countries: they are looked for at the first daily update.
		if (reader.ReadId(unit) && m_Units.size() < MAX_UNITS)
			Remember(unit);
		break;
	}
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CRallyPoint::Remember(const CIdPair& unit)
{
	if (std::find(m_Units.begin(), m_Units.end(), unit) == m_Units.end())
		m_Units.push_back(unit);
}

void CRallyPoint::AddUnit(const CIdPair& unit)
{
	// Unlike a unit read from a save, this one must already exist, because its kind is checked
	// here.
	const CUnit* found = FindRallyUnit(unit);
	if (found != nullptr && found->IsNavy() == m_Naval && m_Units.size() < MAX_UNITS)
		Remember(unit);
}

void CRallyPoint::StopUnitsHeadingHere() const
{
	for (const CIdPair& id : m_Units)
	{
		CUnit* unit = FindRallyUnit(id);
		if (unit != nullptr && unit->IsMoving() && IsHeadingTo(*unit, m_Province))
			unit->StopMovement();
	}
}

void CRallyPoint::DailyUpdate(const CCountryTag& owner)
{
	std::vector<CIdPair> kept;
	for (const CIdPair& id : m_Units)
	{
		CUnit* unit = FindRallyUnit(id);
		if (unit == nullptr)
			continue;
		// Standing in the province counts as arrived, even for a unit that is already marching on.
		if (unit->GetLocation() != nullptr && unit->GetLocation()->GetId() == m_Province)
		{
			if (m_Merge)
				MergeArrival(*unit, owner);
			continue;
		}
		// A unit standing still elsewhere stays listed; a march to another destination drops it.
		if (!unit->IsMoving() || IsHeadingTo(*unit, m_Province))
			kept.push_back(id);
	}
	m_Units = std::move(kept);
}

CUnit* CRallyPoint::FindMergeTarget(CUnit& arrival, const CCountryTag& owner) const
{
	const CProvince& province = *arrival.GetLocation();
	const CFixedPoint limit = province.GetSupplyLimit(owner, false);
	const CFixedPoint strength = RegimentsOf(arrival);
	// For armies best is the room left beside the candidate, so less is better; for fleets it is
	// the largest size so far. With a limit of 10 and an arrival of 3, a candidate of 4 leaves 6
	// and is taken, one of 7 leaves 3 and replaces it, and one of 8 is refused because 11 exceeds
	// 10.
	CFixedPoint best = arrival.IsNavy() ? CFixedPoint() : limit;
	CUnit* winner = nullptr;
	for (CUnit* candidate : province.GetUnits())
	{
		if (candidate == &arrival || candidate->IsNavy() != arrival.IsNavy() ||
			candidate->IsGarrison() != arrival.IsGarrison() || candidate->GetNumSubUnits() == 0 ||
			!(candidate->GetCountry() == owner) ||
			!CMergeUnitsCommand::CanMergeUnits({candidate, &arrival}))
			continue;
		const CFixedPoint size = RegimentsOf(*candidate);
		if (arrival.IsNavy() ? size > best : (limit >= size + strength && limit - size <= best))
		{
			best = arrival.IsNavy() ? size : limit - size;
			winner = candidate;
		}
	}
	return winner;
}

void CRallyPoint::MergeArrival(CUnit& arrival, const CCountryTag& owner) const
{
	CUnit* target = FindMergeTarget(arrival, owner);
	if (target == nullptr)
		return;
	// The arrival may be gone after Execute, so nothing may use it once this method returns.
	CMergeUnitsCommand merge(std::vector<CUnit*>{target, &arrival});
	if (merge.IsValid())
		merge.Execute();
}

bool CanPlaceRallyPoint(bool naval, const CCountryTag& country, const CProvince& province)
{
	const CCountry* self = country.IsValid() ? country.GetCountry() : nullptr;
	return self != nullptr && self->CanEnterProvince(province) && (!naval || province.IsOwnedPort());
}
