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

bool InSameArea(const CProvince& province, const CProvince* other)
{
	return other != nullptr && province.GetArea() != nullptr && province.GetArea() == other->GetArea();
}
}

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
		if (type != nullptr && type->GetFriend().IsValid() && type->GetFriend().GetIndex() == m_Tag.GetIndex())
			continue;
		for (const CIdPair& id : faction->GetArmies())
		{
			const auto* unit = dynamic_cast<const CUnit*>(FindObjectById(id));
			if (unit == nullptr)
				continue;
			const CProvince* place = unit->IsMoving() ? unit->GetNextProvince() : unit->GetLocation();
			if (place != nullptr)
				add(place->GetId());
		}
	}
}

void CCountry::RebuildCachedData()
{
	m_CachedDataDirty = false;
	UpdateThreatenedProvinces();
	m_Neighbours.clear();
	m_Vassals.clear();
	m_Guarantors.clear();
	int levels = 0;
	for (const auto& [group, level] : m_IdeaGroups)
		levels += level;
	m_UnitSpriteLevel = std::clamp(levels / 10, 0, std::max(NGraphics::N_UNIT_SPRITE_LEVELS - 1, 0));
	const std::size_t count = static_cast<std::size_t>(CountryDatabase::GetInstance()->GetCount());
	m_NeighbourFlags.assign(count, 0);
	m_BorderShares.assign(count, CFixedPoint());
	std::int64_t borderTotal = 0;
	CountOwnedProvinces(borderTotal);
	CacheRelationFigures();
	if (borderTotal > 0)
	{
		for (CFixedPoint& share : m_BorderShares)
			share = CFixedPoint::FromRaw(static_cast<std::int32_t>(std::int64_t{share.GetRaw()} * 1000 / borderTotal));
	}
}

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

void CCountry::CacheRelationFigures()
{
	m_SubsidyRelations = 0;
	const CCultureGroup* ownGroup = m_PrimaryCulture != nullptr ? m_PrimaryCulture->GetGroup() : nullptr;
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
		for (int id : other->GetOwnedProvinces())
		{
			const CProvince* province = ProvinceById(id);
			if (province == nullptr)
				continue;
			const CCulture* culture = province->GetCulture();
			cultureGroup = cultureGroup || (ownGroup != nullptr && culture != nullptr && culture->GetGroup() == ownGroup);
			core = core || province->IsCoreOf(m_Tag);
			temporary = temporary || HasTempClaim(id);
		}
		relation->SetClaims(core, cultureGroup, false, temporary);
	}
}
