#include "rules/RebelFaction.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/RebelType.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// The rising's army of the id, while it exists.
const CUnit* FindArmy(const CIdPair& id)
{
	return dynamic_cast<const CUnit*>(FindObjectById(id));
}
}

CRebelFaction::CRebelFaction(CProvince& province, const CRebelType& type)
	: m_Type(&type)
	, m_Province(&province)
	, m_Culture(province.GetCulture())
{
}

void CRebelFaction::AddArmy(const CIdPair& army)
{
	if (!HasArmy(army))
		m_Armies.push_back(army);
}

bool CRebelFaction::HasArmy(const CIdPair& army) const
{
	return std::find(m_Armies.begin(), m_Armies.end(), army) != m_Armies.end();
}

bool CRebelFaction::HoldsProvince(int id) const
{
	return std::find(m_Provinces.begin(), m_Provinces.end(), id) != m_Provinces.end();
}

void CRebelFaction::RemoveProvince(int id)
{
	std::erase(m_Provinces, id);
}

void CRebelFaction::OnSiegeWon(int id)
{
	if (!HoldsProvince(id))
		m_Provinces.push_back(id);
}

bool CRebelFaction::HasProvince(int id) const
{
	if (HoldsProvince(id))
		return true;
	return std::any_of(m_Armies.begin(), m_Armies.end(), [id](const CIdPair& army) {
		const CUnit* unit = FindArmy(army);
		return unit != nullptr && unit->GetLocation() != nullptr && unit->GetLocation()->GetId() == id;
	});
}

bool CRebelFaction::ConcernsCountry(int index) const
{
	if (m_Finished)
		return false;
	const int area = m_Type != nullptr ? m_Type->GetArea() : CRebelType::AREA_ALL;
	const bool national = area == CRebelType::AREA_NATION || area == CRebelType::AREA_NATION_CULTURE;
	if (national && m_Type->GetFriend().GetIndex() == index)
		return true;
	const std::vector<CCountry*>& countries = CGameState::GetInstance()->GetCountries();
	const CCountry* country =
		index >= 0 && index < static_cast<int>(countries.size()) ? countries[static_cast<std::size_t>(index)] : nullptr;
	const bool inArea = area == CRebelType::AREA_ALL || (area == CRebelType::AREA_CULTURE && country != nullptr &&
		std::any_of(country->GetOwnedProvinces().begin(), country->GetOwnedProvinces().end(), [this](int id) {
			const CProvince* province = CGameState::GetInstance()->FindProvince(id);
			return province != nullptr && province->GetCulture() == m_Culture;
		}));
	for (const CIdPair& army : m_Armies)
	{
		const CUnit* unit = FindArmy(army);
		const CProvince* location = unit != nullptr ? unit->GetLocation() : nullptr;
		if (location == nullptr || location->GetOwner().GetIndex() != index)
			continue;
		const CCountryTag& controller = location->GetController();
		if ((controller.GetIndex() == index || controller.IsRebel()) && inArea)
			return true;
	}
	return std::any_of(m_Provinces.begin(), m_Provinces.end(), [index](int id) {
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		return province != nullptr && province->GetOwner().GetIndex() == index;
	});
}

// The armies of a rising are raised from its type's regiments, which the rebel types will give.
void CRebelFaction::SpawnRebels(CProvince&, int)
{
}

void CRebelFaction::DailyUpdate()
{
	std::erase_if(m_Armies, [](const CIdPair& army) { return FindArmy(army) == nullptr; });
	bool friendGone = false;
	if (m_Type != nullptr &&
		(m_Type->GetArea() == CRebelType::AREA_NATION || m_Type->GetArea() == CRebelType::AREA_NATION_CULTURE))
	{
		const CCountry* country = m_Type->GetFriend().GetCountry();
		friendGone = country == nullptr || country->GetNumOwnedProvinces() == 0;
	}
	m_Finished = (m_Armies.empty() && m_Provinces.empty()) || friendGone;
}

void CRebelFaction::WriteMembers(CScriptWriter& writer) const
{
	for (const CIdPair& army : m_Armies)
		writer.WriteId(KEYWORD_ARMY, army);
}

void CRebelFaction::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_ARMY)
	{
		CPersistent::ReadMember(reader, keyword);
		return;
	}
	CIdPair army;
	if (reader.ReadId(army))
		AddArmy(army);
}
