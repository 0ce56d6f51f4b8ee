// The figures a country keeps from its provinces and relations: neighbours and border shares, vassals and
// guarantors, claims on other countries' land, ports and the tier of its unit graphics.
#include "country/Country.h"

#include "country/CountryDatabase.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "map/Adjacency.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Unit.h"
#include "rules/RebelFaction.h"
#include "rules/RebelType.h"
#include "script/IdRegistry.h"
#include "rules/Culture.h"
#include "rules/Defines.h"

#include <algorithm>

namespace
{
const CProvince* ProvinceById(int id)
{
	return CGameState::GetInstance()->FindProvince(id);
}

// A missing capital or a province without an area gives false, so two provinces that both lack an
// area never count as sharing one.
bool InSameArea(const CProvince& province, const CProvince* other)
{
	return other != nullptr && province.GetArea() != nullptr && province.GetArea() == other->GetArea();
}

// Counts the province snapshots taken; a country's part carries the count it was taken with. Main thread only.
std::uint64_t g_SnapshotGeneration = 0;
}

// A count of zero means no snapshot was taken yet; without that test a country whose own count is
// still zero would pass as current.
bool CCountry::HasCurrentSnapshot() const
{
	return g_SnapshotGeneration != 0 && m_SnapshotGeneration == g_SnapshotGeneration;
}

// Records for each country in the table who has cores on its land, which culture groups its
// provinces belong to and which provinces it controls. The figures hold as of this call: a
// province that changes owner, controller, core or culture later does not show until the next
// snapshot.
void CCountry::TakeProvinceSnapshot()
{
	// Raised before the loop, so the part of a country that the loop does not reach is out of date
	// from here on.
	++g_SnapshotGeneration;
	const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
	const std::size_t count = countries.size();
	// The country whose controlled list each index fills; an index two countries share fills neither.
	std::vector<CCountry*> byIndex(count, nullptr);
	std::vector<std::uint8_t> shared(count, 0);
	for (CCountry* country : countries)
	{
		if (country == nullptr)
			continue;
		country->m_SnapshotGeneration = g_SnapshotGeneration;
		// One flag per country index, set when the country of that index has a core on a province
		// owned here.
		country->m_SnapshotCoresOf.assign(count, 0);
		country->m_SnapshotCultureGroups.clear();
		country->m_SnapshotControlled.clear();
		country->m_SnapshotControlledValid = false;
		for (int id : country->m_OwnedProvinces)
		{
			const CProvince* province = ProvinceById(id);
			if (province == nullptr)
				continue;
			for (const CCountryTag& core : province->GetCores())
			{
				const int index = core.GetIndex();
				if (index >= 0 && static_cast<std::size_t>(index) < count)
					country->m_SnapshotCoresOf[static_cast<std::size_t>(index)] = 1;
			}
			const CCulture* culture = province->GetCulture();
			const CCultureGroup* group = culture != nullptr ? culture->GetGroup() : nullptr;
			if (group != nullptr && std::find(country->m_SnapshotCultureGroups.begin(), country->m_SnapshotCultureGroups.end(),
										group) == country->m_SnapshotCultureGroups.end())
				country->m_SnapshotCultureGroups.push_back(group);
		}
		// The country is filed under its own tag's index, not under its place in the table, since
		// CountryDatabase::SwapCountries can make the two differ.
		const int index = country->m_Tag.GetIndex();
		if (index < 0 || static_cast<std::size_t>(index) >= count)
			continue;
		if (byIndex[static_cast<std::size_t>(index)] != nullptr)
			shared[static_cast<std::size_t>(index)] = 1;
		byIndex[static_cast<std::size_t>(index)] = country;
	}
	for (std::size_t index = 0; index < count; ++index)
	{
		// An index held by exactly one country makes its list valid. The walk below still appends
		// for a shared index, so readers must go by this flag and not by whether the list has
		// entries. A valid empty list means the country controls nothing.
		if (byIndex[index] != nullptr && shared[index] == 0)
			byIndex[index]->m_SnapshotControlledValid = true;
	}
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province == nullptr)
			continue;
		const int index = province->GetController().GetIndex();
		if (index >= 0 && static_cast<std::size_t>(index) < count && byIndex[static_cast<std::size_t>(index)] != nullptr)
			byIndex[static_cast<std::size_t>(index)]->m_SnapshotControlled.push_back(province);
	}
}

// The flags date from the last rebuild; an index outside that table, -1 included, is no neighbour.
bool CCountry::IsNeighbourIndex(int index) const
{
	return index >= 0 && index < static_cast<int>(m_NeighbourFlags.size()) && m_NeighbourFlags[static_cast<std::size_t>(index)] != 0;
}

CFixedPoint CCountry::GetBorderShare(int index) const
{
	if (index < 0 || index >= static_cast<int>(m_BorderShares.size()))
		return CFixedPoint();
	return m_BorderShares[static_cast<std::size_t>(index)];
}

// Gathers the provinces of this country that rebels list, stand in or are about to enter. The add
// helper keeps each id once and drops provinces owned by others, as a faction may reach over
// several countries.
void CCountry::UpdateThreatenedProvinces()
{
	m_RebelThreatDirty = false;
	m_ThreatenedProvinces.clear();
	auto add = [this](int id) {
		const CProvince* province = ProvinceById(id);
		if (province != nullptr && province->GetOwner().GetIndex() == m_Tag.GetIndex() &&
			std::find(m_ThreatenedProvinces.begin(), m_ThreatenedProvinces.end(), id) == m_ThreatenedProvinces.end())
			m_ThreatenedProvinces.push_back(id);
	};
	std::vector<CRebelFaction*> factions;
	CGameState::GetInstance()->GetRebelFactionsFor(m_Tag, factions);
	for (const CRebelFaction* faction : factions)
	{
		for (int id : faction->GetProvinces())
			add(id);
		const CRebelType* type = faction->GetType();
		// The armies of a faction friendly to this country are no threat, though the provinces the
		// faction lists were already added above.
		if (type != nullptr && type->GetFriend().IsValid() && type->GetFriend().GetIndex() == m_Tag.GetIndex())
			continue;
		for (const CIdPair& id : faction->GetArmies())
		{
			// The cast yields null both for an id that finds nothing and for an object that is not
			// a unit.
			const auto* unit = dynamic_cast<const CUnit*>(FindObjectById(id));
			if (unit == nullptr)
				continue;
			// A marching army counts for the province it enters next, not for the one it is
			// leaving.
			const CProvince* place = unit->IsMoving() ? unit->GetNextProvince() : unit->GetLocation();
			if (place != nullptr)
				add(place->GetId());
		}
	}
}

// The order matters: the neighbour tables are cleared and sized before CountOwnedProvinces indexes
// them, the vassal and guarantor lists are emptied before CacheRelationFigures appends to them,
// and the shares are scaled once the total is known.
void CCountry::RebuildCachedData(bool fromSnapshot)
{
	m_CachedDataDirty = false;
	UpdateThreatenedProvinces();
	m_Neighbours.clear();
	m_Vassals.clear();
	m_Guarantors.clear();
	int levels = 0;
	for (const auto& [group, level] : m_IdeaGroups)
		levels += level;
	// Ten idea levels make one tier, so 37 levels give tier 3 if that many tiers exist. The inner
	// max keeps the upper bound from falling below 0, which std::clamp does not allow.
	m_UnitSpriteLevel = std::clamp(levels / 10, 0, std::max(NGraphics::N_UNIT_SPRITE_LEVELS - 1, 0));
	const std::size_t count = static_cast<std::size_t>(CountryDatabase::GetInstance()->GetCount());
	m_NeighbourFlags.assign(count, 0);
	m_BorderShares.assign(count, CFixedPoint());
	std::int64_t borderTotal = 0;
	CountOwnedProvinces(borderTotal);
	CacheRelationFigures(fromSnapshot && HasCurrentSnapshot());
	// Without a foreign border the shares stay zero and the division is skipped.
	if (borderTotal > 0)
	{
		// Turns link counts into thousandths of all foreign links: 3 of 8 links give a raw value
		// of 375, and 1 of 3 gives 333, rounded down. The product is taken in 64 bits so that it
		// cannot overflow the 32-bit raw value.
		for (CFixedPoint& share : m_BorderShares)
			share = CFixedPoint::FromRaw(static_cast<std::int32_t>(std::int64_t{share.GetRaw()} * 1000 / borderTotal));
	}
}

// Counts borders by adjacency link, not by neighbouring province: a foreign province that touches
// three of ours adds three to its owner's share.
void CCountry::CountOwnedProvinces(std::int64_t& borderTotal)
{
	m_HomePorts = 0;
	m_CorePorts = 0;
	const CProvince* capital = ProvinceById(m_Capital);
	const int count = static_cast<int>(m_BorderShares.size());
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = ProvinceById(id);
		if (province == nullptr)
			continue;
		if (province->IsOwnedPort())
		{
			m_HomePorts += InSameArea(*province, capital) ? 1 : 0;
			m_CorePorts += province->IsCoreOf(m_Tag) ? 1 : 0;
		}
		const CProvinceTemplate* provinceTemplate = province->GetTemplate();
		if (provinceTemplate == nullptr)
			continue;
		for (const CAdjacency& adjacency : provinceTemplate->GetAdjacencies())
		{
			const CProvince* neighbour = ProvinceById(adjacency.neighbour);
			if (neighbour == nullptr)
				continue;
			const CCountryTag& owner = neighbour->GetOwner();
			const int index = owner.GetIndex();
			// Own land and land without a valid owner count neither for a share nor for the total.
			// The validity test also turns away index -1, which would be far out of range once
			// cast.
			if (index == m_Tag.GetIndex() || !owner.IsValid() || index >= count)
				continue;
			if (m_NeighbourFlags[static_cast<std::size_t>(index)] == 0)
			{
				m_NeighbourFlags[static_cast<std::size_t>(index)] = 1;
				m_Neighbours.push_back(owner);
			}
			m_BorderShares[static_cast<std::size_t>(index)] += CFixedPoint(1);
			borderTotal += CFixedPoint(1).GetRaw();
		}
	}
}

// Relies on RebuildCachedData to have emptied m_Vassals and m_Guarantors; called alone it would
// list countries twice. The claims it finds are stored in our relation towards the country that
// owns the land.
void CCountry::CacheRelationFigures(bool fromSnapshot)
{
	m_SubsidyRelations = 0;
	const CCultureGroup* ownGroup = m_PrimaryCulture != nullptr ? m_PrimaryCulture->GetGroup() : nullptr;
	const int ownIndex = m_Tag.GetIndex();
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		if (other == nullptr || other == this || !other->GetTag().IsValid() || other->GetTag().IsRebel() ||
			other->GetNumOwnedProvinces() == 0)
			continue;
		CRelation* relation = GetRelation(other->GetTag().GetIndex());
		if (relation == nullptr)
			continue;
		m_SubsidyRelations += relation->HasSubsidiesAgreement() ? 1 : 0;
		if (relation->IsGuaranteedBy())
			m_Guarantors.push_back(other->GetTag());
		if (relation->IsVassal())
			m_Vassals.push_back(other->GetTag());
		bool core = false;
		bool cultureGroup = false;
		bool temporary = false;
		// The snapshot answers the first two as the walk below would; the temporary claims are few, when any.
		if (fromSnapshot && other->HasCurrentSnapshot() && ownIndex >= 0 &&
			static_cast<std::size_t>(ownIndex) < other->m_SnapshotCoresOf.size())
		{
			core = other->m_SnapshotCoresOf[static_cast<std::size_t>(ownIndex)] != 0;
			cultureGroup = ownGroup != nullptr &&
				std::find(other->m_SnapshotCultureGroups.begin(), other->m_SnapshotCultureGroups.end(), ownGroup) !=
					other->m_SnapshotCultureGroups.end();
			// Temporary claims are not part of the snapshot, so the provinces are walked for them,
			// but only when this country has some, and only to the first hit.
			if (!m_TemporaryClaims.empty())
			{
				for (int id : other->GetOwnedProvinces())
				{
					// Ids without a province are passed over here as in the full walk below, so
					// both ways give the same answer.
					if (ProvinceById(id) != nullptr && HasTempClaim(id))
					{
						temporary = true;
						break;
					}
				}
			}
			relation->SetClaims(core, cultureGroup, false, temporary);
			continue;
		}
		for (int id : other->GetOwnedProvinces())
		{
			const CProvince* province = ProvinceById(id);
			if (province == nullptr)
				continue;
			const CCulture* culture = province->GetCulture();
			// The test of ownGroup keeps a country without a culture group from matching provinces
			// whose culture has none either.
			cultureGroup = cultureGroup || (ownGroup != nullptr && culture != nullptr && culture->GetGroup() == ownGroup);
			core = core || province->IsCoreOf(m_Tag);
			temporary = temporary || HasTempClaim(id);
		}
		relation->SetClaims(core, cultureGroup, false, temporary);
	}
}
