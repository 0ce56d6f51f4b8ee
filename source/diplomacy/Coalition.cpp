#include "diplomacy/Coalition.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
CCountryTag ReadTag(CScriptReader& reader)
{
	return CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
}
}

CCoalition::~CCoalition()
{
	if (m_Registered)
		Unregister();
}

void CCoalition::AddMember(const CCountryTag& tag)
{
	if (IsMember(tag))
		return;
	m_Members.push_back(tag);
	if (m_Registered)
		PointCountryHere(tag);
}

void CCoalition::RemoveMember(const CCountryTag& tag)
{
	if (!IsMember(tag))
		return;
	std::erase(m_Members, tag);
	DetachCountry(tag);
}

void CCoalition::Register()
{
	for (const CCountryTag& tag : m_Members)
		PointCountryHere(tag);
	m_Registered = true;
}

void CCoalition::Unregister()
{
	for (const CCountryTag& tag : m_Members)
		DetachCountry(tag);
	m_Registered = false;
}

void CCoalition::ReplaceCountry(int oldIndex, const CCountryTag& tag)
{
	if (m_Leader.GetIndex() == oldIndex)
		m_Leader = tag;
	const auto member = std::find_if(m_Members.begin(), m_Members.end(),
		[oldIndex](const CCountryTag& entry) { return entry.GetIndex() == oldIndex; });
	if (member != m_Members.end())
		*member = tag;
}

std::unique_ptr<CCoalition> CCoalition::CreateCopy() const
{
	auto copy = std::make_unique<CCoalition>();
	copy->m_Target = m_Target;
	copy->m_Leader = m_Leader;
	copy->m_Members = m_Members;
	copy->m_StartDate = m_StartDate;
	copy->m_EndDate = m_EndDate;
	copy->m_EndReason = m_EndReason;
	return copy;
}

bool CCoalition::IsSameRecord(const CCoalition& other) const
{
	return m_Target == other.m_Target && m_StartDate == other.m_StartDate;
}

bool CCoalition::IsMember(const CCountryTag& tag) const
{
	return std::find(m_Members.begin(), m_Members.end(), tag) != m_Members.end();
}

void CCoalition::PointCountryHere(const CCountryTag& tag)
{
	if (CCountry* country = CountryDatabase::GetInstance()->GetCountry(tag))
		country->SetCoalition(this);
}

void CCoalition::DetachCountry(const CCountryTag& tag)
{
	CountryDatabase* database = CountryDatabase::GetInstanceIfCreated();
	CCountry* country = database != nullptr ? database->GetCountry(tag) : nullptr;
	if (country != nullptr && country->GetCoalition() == this)
		country->ClearCoalition();
}

void CCoalition::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_TARGET, m_Target.GetText());
	writer.WriteString(KEYWORD_LEADER, m_Leader.GetText());
	for (const CCountryTag& member : m_Members)
		writer.WriteString(KEYWORD_MEMBER, member.GetText());
	writer.WriteString(KEYWORD_START_DATE, m_StartDate.ToString());
	if (m_StartDate < m_EndDate)
		writer.WriteString(KEYWORD_END_DATE, m_EndDate.ToString());
	if (m_EndReason != NOT_ENDED)
		writer.WriteInt(KEYWORD_END_REASON, m_EndReason);
}

void CCoalition::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TARGET:
		m_Target = ReadTag(reader);
		break;
	case KEYWORD_LEADER:
		m_Leader = ReadTag(reader);
		break;
	case KEYWORD_MEMBER:
		AddMember(ReadTag(reader));
		break;
	case KEYWORD_START_DATE:
		reader.ReadDate(m_StartDate);
		break;
	case KEYWORD_END_DATE:
		reader.ReadDate(m_EndDate);
		break;
	case KEYWORD_END_REASON:
		reader.ReadInt(m_EndReason);
		break;
	default:
		reader.SkipValue();
		break;
	}
}

namespace
{
// A standing coalition against the country, from the game state's list.
bool HasCoalitionAgainst(const CCountryTag& target)
{
	for (const std::unique_ptr<CCoalition>& coalition : CGameState::GetInstance()->GetCoalitions())
	{
		if (!coalition->IsOver() && coalition->GetTarget() == target)
			return true;
	}
	return false;
}

// The great power is at war with the country in a war that the country leads one side of, and no coalition stands
// against it yet.
bool IsLedWarTarget(const CCountry& country, const CCountryTag& power)
{
	if (!power.IsValid() || !country.IsAtWarWith(power))
		return false;
	const CWar* war = country.GetWarWith(power);
	const CCountryTag& tag = country.GetTag();
	const bool leads = war != nullptr && ((!war->GetAttackers().empty() && war->GetAttackers().front() == tag) ||
											 (!war->GetDefenders().empty() && war->GetDefenders().front() == tag));
	return leads && !HasCoalitionAgainst(power);
}
}

CCountryTag CCoalition::FindCoalitionTarget(const CCountry& country)
{
	if (country.GetCoalition() != nullptr)
		return CCountryTag();
	const CGameState* state = CGameState::GetInstance();
	const CCountryTag& land = state->GetLandDominantTag();
	const CCountryTag& naval = state->GetNavalDominantTag();
	if (IsLedWarTarget(country, land))
		return land;
	if (IsLedWarTarget(country, naval))
		return naval;
	if (!land.IsValid() || !naval.IsValid())
		return CCountryTag();
	CCountryTag target;
	if (country.GetTag() == land)
	{
		if (HasCoalitionAgainst(naval) || naval == country.GetTag())
			return CCountryTag();
		target = naval;
	}
	else if (country.GetTag() == naval)
	{
		if (HasCoalitionAgainst(land))
			return CCountryTag();
		target = land;
	}
	else
		return CCountryTag();
	const CRelation* relation = country.GetRelation(target.GetIndex());
	return relation != nullptr && relation->HasTruce() ? CCountryTag() : target;
}

void CCoalition::UpdateCoalitionWarLeaders()
{
	const CGameState* state = CGameState::GetInstance();
	for (const std::unique_ptr<CCoalition>& coalition : state->GetCoalitions())
	{
		const CCountry* leader = coalition->m_Leader.GetCountry();
		CWar* war = leader != nullptr && !coalition->IsOver() ? leader->GetWarWith(coalition->m_Target) : nullptr;
		if (war == nullptr)
			continue;
		const bool attacker = war->IsAttacker(coalition->m_Leader);
		const std::vector<CCountryTag>& side = attacker ? war->GetAttackers() : war->GetDefenders();
		if (!side.empty() && !(side.front() == coalition->m_Leader) && coalition->IsMember(side.front()))
			war->PromoteToLeader(coalition->m_Leader, attacker);
	}
}
