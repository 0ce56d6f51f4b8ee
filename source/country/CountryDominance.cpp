/*
 * Measures how far a country holds the provinces on its land and naval objective lists, and turns
 * the counts into flags and shares. UpdateDominance judges by who controls a province, stores the
 * results in the country and then has the game state refresh its dominant tags. RecordDominance
 * copies the stored shares to the ledger, so it reports whatever the last update or setter left
 * there. The tallies between two countries judge by owner instead and store nothing. Objective ids
 * that match no province count for nobody.
 */
#include "country/Country.h"

#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Defines.h"
#include "rules/Localise.h"

#include <algorithm>
#include <cstdint>

namespace
{
bool HasRealOverlord(const CCountryTag& overlord)
{
	return overlord.IsValid();
}

// The province's controller (or owner) is the country or one of its vassals.
bool HeldBy(const CCountryTag& holder, const CCountryTag& country)
{
	// The country itself matches by index before any lookup, so the overlord test below matters
	// only for other holders.
	if (holder.GetIndex() == country.GetIndex())
		return true;
	const CCountry* held = holder.IsValid() ? holder.GetCountry() : nullptr;
	// Looks one level up: a vassal of a vassal does not count for the top overlord. The overlord's
	// validity is tested first so that a free country's unset overlord cannot match an invalid
	// tag.
	return held != nullptr && held->GetOverlordTag().IsValid() && held->GetOverlordTag().GetIndex() == country.GetIndex();
}

// Share of the objectives needed: count / needed, -0.001 when nothing is needed.
CFixedPoint DominanceShare(int count)
{
	const int needed = NMilitary::DOMINANCE_VICTORY_COUNT;
	// Guards the division below; the negative raw value stays distinct from a share of zero.
	if (needed == 0)
		return CFixedPoint::FromRaw(-1);
	// Raw values are thousandths, cut off and not capped: 2 of 3 gives 666 (0.666) and 12 of 10
	// gives 1200 (1.2). The product is taken in 64 bits so that a large count cannot overflow
	// before the division.
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(std::int64_t{count} * 1000 / needed));
}
}

// Pairs this country with the others through both sides' objectives, counting direct owners only;
// vassals' land is not credited to the overlord here, unlike in CountDominanceHoldings. An id on
// both the land and the naval list counts twice.
std::vector<CCountry::SObjectiveHolders> CCountry::GetDominanceObjectiveHolders() const
{
	const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
	// Records share the index of the country list until the final erase, which lets an owner's
	// index address its record directly.
	std::vector<SObjectiveHolders> records(countries.size());
	for (std::size_t index = 0; index < countries.size(); ++index)
	{
		if (countries[index] != nullptr)
			records[index].country = countries[index]->GetTag();
	}
	const CGameState* state = CGameState::GetInstance();
	const auto ownerIndex = [state](int id) {
		const CProvince* province = state->FindProvince(id);
		return province != nullptr ? province->GetOwner().GetIndex() : -1;
	};
	for (const std::vector<int>* objectives : {&m_LandDominanceObjectives, &m_NavalDominanceObjectives})
	{
		for (int id : *objectives)
		{
			const int owner = ownerIndex(id);
			// Rejects unowned and unknown provinces, whose negative index would otherwise wrap to
			// a huge position.
			if (owner >= 0 && owner < static_cast<int>(records.size()))
				++records[static_cast<std::size_t>(owner)].ofOurs;
		}
	}
	for (std::size_t index = 0; index < countries.size(); ++index)
	{
		const CCountry* other = countries[index];
		// Objectives of landless countries, satellites and countries without land objectives are
		// not counted as theirs.
		if (other == nullptr || other->m_OwnedProvinces.empty() || other->m_Overlord.IsValid() ||
			other->m_LandDominanceObjectives.empty())
			continue;
		for (const std::vector<int>* objectives : {&other->m_LandDominanceObjectives, &other->m_NavalDominanceObjectives})
		{
			for (int id : *objectives)
			{
				if (ownerIndex(id) == m_Tag.GetIndex())
					++records[index].ofTheirs;
			}
		}
	}
	// Erasing has to wait until both counts are done, because it breaks the match between position
	// and country index. Records of null slots go too, since both their counts are zero.
	std::erase_if(records, [this](const SObjectiveHolders& record) {
		return record.country.GetIndex() == m_Tag.GetIndex() || (record.ofOurs == 0 && record.ofTheirs == 0);
	});
	return records;
}

int CCountry::GetStatus() const
{
	// Being a satellite outranks having objectives.
	if (HasRealOverlord(m_Overlord))
		return STATUS_SATELLITE;
	return m_LandDominanceObjectives.empty() ? STATUS_MINOR_POWER : STATUS_MAJOR_POWER;
}

std::string CCountry::GetStatusText() const
{
	// Indexed by the result of GetStatus, so the order must follow the values of the STATUS_
	// constants.
	static const char* const keys[] = {"CS_MAJOR_POWER", "CS_MINOR_POWER", "CS_SATELLITE"};
	return Localise(keys[GetStatus()]);
}

bool CCountry::HasDominanceObjectives() const
{
	return !m_LandDominanceObjectives.empty() && !m_NavalDominanceObjectives.empty();
}

void CCountry::UpdateDominance()
{
	// Everything is reset before the early return, so a country that has become a satellite does
	// not keep old flags or shares.
	m_DominanceFromSave = false;
	m_LandDominance = false;
	m_NavalDominance = false;
	m_LandDominanceShare = CFixedPoint();
	m_NavalDominanceShare = CFixedPoint();
	m_OverallDominanceShare = CFixedPoint();
	if (HasRealOverlord(m_Overlord) || m_LandDominanceObjectives.empty())
		return;
	CGameState* state = CGameState::GetInstance();
	auto count = [&](const std::vector<int>& objectives) {
		int held = 0;
		for (int id : objectives)
		{
			const CProvince* province = state->FindProvince(id);
			if (province != nullptr && HeldBy(province->GetController(), m_Tag))
				++held;
		}
		return held;
	};
	const int land = count(m_LandDominanceObjectives);
	const int naval = count(m_NavalDominanceObjectives);
	m_LandDominance = land >= NMilitary::DOMINANCE_VICTORY_COUNT;
	m_NavalDominance = naval >= NMilitary::DOMINANCE_VICTORY_COUNT;
	m_LandDominanceShare = DominanceShare(land);
	m_NavalDominanceShare = DominanceShare(naval);
	// Each half is capped at 1000 so that a surplus on land cannot make up for a lack at sea: raw
	// shares of 1500 and 400 give (1000 + 400) / 2 = 700.
	m_OverallDominanceShare = CFixedPoint::FromRaw(
		(std::min(m_LandDominanceShare.GetRaw(), 1000) + std::min(m_NavalDominanceShare.GetRaw(), 1000)) / 2);
	// These come last so that the flags and shares of this country are already the new ones when
	// the state picks its tags.
	state->UpdateLandDominantTag();
	state->UpdateNavalDominantTag();
}

// Counts one pair of countries in both directions, crediting each with its vassals' provinces as
// well as its own.
CCountry::SObjectiveHolders CCountry::CountDominanceHoldings(const CCountry& other) const
{
	CGameState* state = CGameState::GetInstance();
	SObjectiveHolders record;
	record.country = other.GetTag();
	auto count = [&](const CCountry& listing, const CCountryTag& holder) {
		int held = 0;
		for (const std::vector<int>* objectives : {&listing.m_LandDominanceObjectives, &listing.m_NavalDominanceObjectives})
		{
			for (int id : *objectives)
			{
				const CProvince* province = state->FindProvince(id);
				if (province != nullptr && HeldBy(province->GetOwner(), holder))
					++held;
			}
		}
		return held;
	};
	record.ofTheirs = count(other, m_Tag);
	record.ofOurs = count(*this, other.GetTag());
	return record;
}

void CCountry::SetLandDominance(bool reached, CFixedPoint share)
{
	m_LandDominance = reached;
	m_LandDominanceShare = share;
}

void CCountry::SetNavalDominance(bool reached, CFixedPoint share)
{
	m_NavalDominance = reached;
	m_NavalDominanceShare = share;
}

void CCountry::RecordDominance()
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	// Lets two months of the year through, six apart. The day is not looked at, so each call
	// within such a month adds entries.
	if (now.GetMonth() != 0 && now.GetMonth() != 6)
		return;
	m_Ledger.AddLandDominanceEntry(m_LandDominanceShare, now);
	m_Ledger.AddNavalDominanceEntry(m_NavalDominanceShare, now);
}

bool CCountry::IsDominanceObjective(int province) const
{
	return IsLandDominanceObjective(province) ||
		std::find(m_NavalDominanceObjectives.begin(), m_NavalDominanceObjectives.end(), province) != m_NavalDominanceObjectives.end();
}

bool CCountry::IsLandDominanceObjective(int province) const
{
	return std::find(m_LandDominanceObjectives.begin(), m_LandDominanceObjectives.end(), province) != m_LandDominanceObjectives.end();
}
